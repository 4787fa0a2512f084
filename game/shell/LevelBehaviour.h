#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"


// The root of every level template: owns the two game-wide level events.
class LevelBehaviour : public engine::Component {
public:
    struct SubLevel {
        int subLevelIndex = 0;
        engine::Ref<engine::Object> subLevelObjects;

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("subLevelIndex", subLevelIndex);
            ar.Field("subLevelObjects", subLevelObjects);
        }
    };

    // The level has been created (its components made and enabled, not yet started).
    static inline engine::Event<> Started;
    // The level is over; the argument is the success flag.
    static inline engine::Event<bool> Completed;

    std::vector<SubLevel> subLevels;

    // Raises Started, runs the completion action, then switches input on. A failing listener is
    // logged and does not keep the level from starting.
    virtual void Initialize(std::function<void()> onInitialized);
    // The first call switches input off and raises Completed; later calls do nothing. The delay
    // has no effect.
    void LevelComplete(bool success, float delay = 0);
    bool IsCompleted() const { return _isCompleted; }
    virtual void Dispose() {}

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("subLevels", subLevels);
    }

private:
    bool _isCompleted = false;
};
