#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/CoroutineStarter.h"

namespace engine {
class World;
}

// One cooldown for every gate: right after the character passes an active gate, no gate reacts
// to it for a second, so of two gates side by side only the first one entered counts.
class GateCooldown {
public:
    static constexpr float cooldown = 1.0f;

    // The countdown runs on the scene's routine host, which dies with its scene; a flag whose
    // countdown can no longer finish (host gone on a scene load, or its routine stopped) is
    // dropped here rather than blocking every gate for the rest of the run.
    static bool IsCooldownActive();
    // Sets the flag at once; it clears on the end of the frame in which `cooldown` seconds of
    // game time have passed. A new start replaces a countdown still running.
    static void StartCooldown();

    // Tests only: stop any countdown and clear the flag.
    static void ResetForTests();

private:
    static engine::Routine CountDown(engine::World* world);

    static inline bool _isCooldownActive = false;
    static inline engine::Ref<KestrumCoroutine::CoroutineStarter> _host;
    static inline engine::RoutineHandle _countDown;
    static inline const engine::Wait _waitForEndOfFrame = engine::EndOfFrame();
};
