#pragma once

#include <cstdint>

#include "app/headless/SteeringPlanner.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class World;
}

namespace app {

// Plays headless runs as a player would, with one finger and the live screen only: it waits for
// the level to show, buys the upgrades it can afford on the main-menu screen, starts the run with
// a drag and steers by what lies ahead (SteeringPlanner: the better gate of a row, capture orbs
// and their locks, enemies to shoot, coins, and around what would knock it back), holds the
// middle of the end wall once the end zone is reached, then buys upgrades on the end-of-run
// screen and presses continue, and claims the reward on the game-over screen. Buttons are found
// by component in the live world and pressed through pointer input at their place on the screen,
// after a short reaction time.
// Deterministic: what it does depends on the world and the frame number only.
class AutoplayBot {
public:
    // Frames a player takes to react to a new screen before pressing.
    static constexpr int kReactionFrames = 30;
    // Upgrade presses per screen, so that a purchase that keeps failing cannot hold the bot.
    static constexpr int kMaxUpgradePressesPerScreen = 6;

    // Call before each Step.
    void Feed(engine::World& world);
    // Touches that started a drag, and buttons pressed and released.
    long Presses() const { return _presses; }
    long ButtonPresses() const { return _buttonPresses; }

private:
    // The button a player would press now, or null; `upgrade` tells an upgrade from a screen's
    // way on.
    engine::Button* ButtonToPress(engine::World& world, bool& upgrade);
    void PressButton(engine::World& world, engine::Button& button, bool upgrade);
    void Steer(engine::World& world, long frame);
    void Lift(engine::World& world);

    bool _prepared = false;      // the lookups of a frame made once, before the first frame
    bool _down = false;          // the steering finger is on the screen
    engine::Vec2 _at{0, 0};      // where it is
    long _presses = 0;
    long _buttonPresses = 0;

    engine::Ref<engine::Button> _pressing;  // a button held down, released on the next frame
    engine::Ref<engine::Button> _waitingFor;
    int _waitFrames = 0;
    int _upgradePresses = 0;
    bool _screenWasUp = false;
    long _steerFrom = 0;  // the frame the current run's steering began
    SteeringPlanner _planner;
};

}  // namespace app
