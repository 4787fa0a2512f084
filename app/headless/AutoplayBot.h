#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace app {

// Plays headless runs with a finger that presses once the level is shown and then sweeps left and
// right across the screen, as a player steering a runner would. Deterministic: its moves depend
// on the frame number only.
class AutoplayBot {
public:
    // Call before each Step.
    void Feed(engine::World& world);
    long Presses() const { return _presses; }

private:
    bool _down = false;
    long _presses = 0;
};

}  // namespace app
