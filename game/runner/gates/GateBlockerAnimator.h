#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

// Drops a blocker's pieces, last in the list first, one for every share of the health bar lost.
class GateBlockerAnimator {
public:
    explicit GateBlockerAnimator(std::vector<engine::Ref<engine::Rigidbody>> blockers);

    // One share per piece; with no pieces there is nothing to pay out.
    void SetPercentageToPlayAnimation();
    // Drops a piece for each whole share the tracker holds, one a frame, the first at once.
    // Several may run at once (one per hit).
    engine::Routine TryPlayDropAnimation();
    // Frees the next piece and throws it back and up or down; nothing when none is left.
    void PlayDropAnimation();
    bool CheckIfAnyBlockersLeft() const;
    void UpdateLastHealthBarValue(float _healthBarValue);
    // Adds what the bar lost since the last value, never going below 0.
    void UpdatePercentageTracker(float _currentHealthBarValue);

    float LastHealthBarValue() const { return _lastHealthBarValue; }
    float PercentageTracker() const { return _percentageTracker; }
    float PercentageToPlayAnimation() const { return _percentageToPlayAnimation; }
    int BlockersDropped() const { return _blockersDropped; }

private:
    float _lastHealthBarValue = 0;
    float _percentageTracker = 0;
    float _percentageToPlayAnimation = 0;
    int _blockersDropped = 0;
    float _maxforcePower = 10;
    float _minForcePower = 4;
    std::vector<engine::Ref<engine::Rigidbody>> _blockers;
};
