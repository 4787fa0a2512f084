#pragma once

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

// Owns the event that starts the run.
class InLevelController : public Singleton<InLevelController> {
public:
    static inline engine::Event<> RunningState;

    int collectableCoef = 0;

    // Skips the base's duplicate check on purpose.
    void OnCreate() override {}
    void OnFirstFrame() override {}
    void OnDisabled() override {}

    void RegisterEvents() {}
    void UnRegisterEvents() {}
    void SetCollectableCoef(int /*coef*/) {}
    void IncreaseEarnedCoin() {}

    // Called once per level, by the first drag.
    static void InvokeRunningState() { RunningState.Raise(); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("collectableCoef", collectableCoef);
    }
};
