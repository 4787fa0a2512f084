#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

// The volume behind the end wall: the character crossing it wins the run. The win raises the
// saved player tier, marks the final creature as captured and raises its level by 10, then
// announces Success, on which the character ends its run.
class FinishLineTrigger : public engine::Component {
public:
    static constexpr int kFinalMonsterLevelStep = 10;

    static inline engine::Event<> Success;

    void OnEnabled() override { _triggered = false; }
    void OnVolumeEntered(engine::Collider& other) override;

    // The win's work; counted once per activation of the line (see the source).
    void OnTriggeredWithPlayer();

    bool Triggered() const { return _triggered; }

    template <class Archive>
    void Fields(Archive&) {}

private:
    void SaveWin();

    bool _triggered = false;
};
