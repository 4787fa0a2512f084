#include "app/headless/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/headless/WorldLookup.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/character/LevelBoundry.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/shell/EndGameUI.h"
#include "game/shell/GameOverPanel.h"
#include "game/shell/InputController.h"
#include "game/shell/MainMenuUI.h"

namespace app {

namespace {

constexpr int kPointer = 0;
constexpr float kPixelsPerUnit = 60;        // finger travel per unit of distance still to go
constexpr float kMaxStepPixels = 45;        // per frame
constexpr float kEdgeMargin = 40;           // the finger lifts and grips again near the screen edge
constexpr float kWallLookAhead = 12;        // units before the end-game trigger to line up

bool Usable(const engine::Button* b) {
    return b && b->Interactable() && b->GetObject().ActiveInHierarchy() && !b->GetObject().IsDestroying();
}

template <class T>
T* Live(engine::World& world) {
    for (T* t : Lookup<T>(world, true))
        if (!t->GetObject().IsDestroying()) return t;
    return nullptr;
}

// The first usable button under `root` other than `except`, depth first as
// GetComponentsInChildren lists them, without making the list.
engine::Button* UsableButtonUnder(engine::Object& root, const engine::Button* except) {
    if (!root.ActiveInHierarchy()) return nullptr;
    for (const auto& c : root.Components())
        if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && b != except && Usable(b)) return b;
    for (engine::Object* child : root.GetTransform().Children())
        if (engine::Button* b = UsableButtonUnder(*child, except)) return b;
    return nullptr;
}

engine::Vec2 CentreOf(engine::Button& button) {
    auto* rect = button.GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return {0, 0};
    const engine::UiRect r = rect->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

engine::Button* AutoplayBot::ButtonToPress(engine::World& world, bool& upgrade) {
    upgrade = false;
    using Tavrin::Scripts::Views::Panels::GameOverPanel;
    if (auto* gameOver = Live<GameOverPanel>(world); gameOver && gameOver->GetObject().ActiveInHierarchy())
        if (engine::Button* claim = gameOver->ClaimButton(); Usable(claim)) return claim;

    if (auto* endGame = Live<EndGameUI>(world)) {
        engine::Button* go = endGame->ContinueButton();
        if (Usable(go)) {
            if (_upgradePresses < kMaxUpgradePressesPerScreen)
                if (engine::Button* buy = UsableButtonUnder(endGame->GetObject(), go)) {
                    upgrade = true;
                    return buy;
                }
            return go;
        }
    }
    if (auto* menu = Live<MainMenuUI>(world); menu && menu->IsShown() && _upgradePresses < kMaxUpgradePressesPerScreen)
        if (engine::Button* buy = UsableButtonUnder(menu->GetObject(), nullptr)) {
            upgrade = true;
            return buy;
        }
    return nullptr;
}

void AutoplayBot::Feed(engine::World& world) {
    if (!_prepared) {
        _prepared = true;
        _planner.Prepare(world);
        Lookup<PlayerController>(world);
    }
    auto& events = world.GetSystem<engine::EventSystem>();
    const long frame = static_cast<long>(world.GetTime().FrameCount()) + 1;  // the frame about to run

    // A button pressed on the last frame is released over it now: a click.
    if (_pressing) {
        if (engine::Button* b = _pressing.Get()) events.PointerUp(kPointer, CentreOf(*b));
        else events.PointerUp(kPointer, _at);
        _pressing = {};
        ++_buttonPresses;
        return;
    }

    bool upgrade = false;
    if (engine::Button* target = ButtonToPress(world, upgrade)) {
        _screenWasUp = true;
        if (_down) {
            Lift(world);
            return;
        }
        if (_waitingFor.Get() != target) {
            _waitingFor = target;
            _waitFrames = 0;
        }
        if (++_waitFrames < kReactionFrames) return;
        PressButton(world, *target, upgrade);
        return;
    }
    if (_screenWasUp) {
        _screenWasUp = false;
        _upgradePresses = 0;
    }
    _waitingFor = {};
    Steer(world, frame);
}

void AutoplayBot::PressButton(engine::World& world, engine::Button& button, bool upgrade) {
    _at = CentreOf(button);
    world.GetSystem<engine::EventSystem>().PointerDown(kPointer, _at);
    _pressing = &button;
    _waitingFor = {};
    if (upgrade) ++_upgradePresses;
}

void AutoplayBot::Steer(engine::World& world, long frame) {
    PlayerController* player = nullptr;
    for (PlayerController* p : Lookup<PlayerController>(world))
        if (p->IsActive() && !p->GetObject().IsDestroying()) player = p;
    if (!player) {
        if (_down) Lift(world);
        _steerFrom = 0;
        return;
    }
    // A new character: look at it for a moment before touching the screen.
    if (_steerFrom == 0) _steerFrom = frame + kReactionFrames;
    if (frame < _steerFrom) return;

    auto& events = world.GetSystem<engine::EventSystem>();
    const float w = static_cast<float>(world.ScreenWidth());
    const float h = static_cast<float>(world.ScreenHeight());
    if (!_down) {
        _at = {w * 0.5f, h * 0.42f};
        events.PointerDown(kPointer, _at);
        _down = true;
        ++_presses;
        return;
    }
    // The finger must be on the play area; a press that landed on a screen starts over.
    engine::Object* pressed = events.PressedObject(kPointer);
    if (!pressed || !pressed->GetComponent<InputController>()) {
        Lift(world);
        return;
    }

    const engine::Vec3 at = player->GetTransform().Position();
    const float centre = (LevelBoundry::LeftBoundry + LevelBoundry::RightBoundry) * 0.5f;
    const float reach = (LevelBoundry::RightBoundry - LevelBoundry::LeftBoundry) * 0.5f -
                        player->GetSwerveBehaviour().BodyOffset();
    // Near the end zone: the middle column of the end wall, every shot on one block.
    const auto* trigger = Live<EndGameTrigger>(world);
    std::optional<float> hold;
    if (trigger && at.z >= trigger->GetTransform().Position().z - kWallLookAhead) hold = centre;
    const float targetX = _planner.Choose(world, *player, centre - reach, centre + reach, hold).x;
    float step = std::clamp((targetX - at.x) * kPixelsPerUnit, -kMaxStepPixels, kMaxStepPixels);
    // Until the run starts, a swipe starts it even when the character already stands where it
    // should.
    const PlayerStateMachine* machine = player->PlayerStateMachine();
    const bool idle = !machine || !machine->CurrentState() || machine->CurrentState()->GetActiveState() == EState::Idle;
    if (idle && std::abs(step) < kMaxStepPixels) step = step < 0 ? -kMaxStepPixels : kMaxStepPixels;
    if (std::abs(step) < 0.5f) return;
    const float next = _at.x + step;
    if (next < kEdgeMargin || next > w - kEdgeMargin) {
        Lift(world);  // grips again at the middle of the screen on the next frame
        return;
    }
    _at.x = next;
    events.PointerMove(kPointer, _at);
}

void AutoplayBot::Lift(engine::World& world) {
    world.GetSystem<engine::EventSystem>().PointerUp(kPointer, _at);
    _down = false;
}

}  // namespace app
