/*
 * Turns losses on a health bar into falling pieces. A tracker adds up each loss, measured against
 * the last stored value, so that value must be stored before the tracker is updated. The drop
 * routine then spends the tracker share by share, and routines running together draw on the same
 * tracker and drop count.
 */
#include "game/runner/gates/GateBlockerAnimator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

GateBlockerAnimator::GateBlockerAnimator(std::vector<engine::Ref<engine::Rigidbody>> blockers)
    : _blockers(std::move(blockers)) {
    SetPercentageToPlayAnimation();
}

void GateBlockerAnimator::SetPercentageToPlayAnimation() {
    // Four pieces make a share of 0.25, so a fall from 1 to 0.4 pays for two pieces and leaves
    // about 0.1.
    _percentageToPlayAnimation =
        _blockers.empty() ? std::numeric_limits<float>::infinity() : 1.0f / static_cast<float>(_blockers.size());
}

engine::Routine GateBlockerAnimator::TryPlayDropAnimation() {
    // Also stops once every piece is down, whatever a rounded share leaves in the tracker.
    while (_percentageTracker >= _percentageToPlayAnimation && CheckIfAnyBlockersLeft()) {
        PlayDropAnimation();
        co_yield engine::NextFrame();
    }
}

void GateBlockerAnimator::PlayDropAnimation() {
    if (!CheckIfAnyBlockersLeft()) return;
    // Paid before the routine yields, so another running routine cannot spend the same share.
    _percentageTracker -= _percentageToPlayAnimation;
    const std::size_t index = _blockers.size() - 1 - static_cast<std::size_t>(_blockersDropped);
    if (engine::Rigidbody* body = _blockers[index].Get()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        engine::Random& random = body->GetWorld().GetRandom();
        const float force = random.Range(_minForcePower, _maxforcePower);
        const float sway = random.Range(-1.0f, 1.0f);
        body->AddForceAtPosition(engine::Vec3(0, force * sway, -force), body->GetTransform().Position(),
                                 engine::ForceMode::Impulse);
    }
    // Counted even when the body is gone, so the next call moves on to another piece.
    ++_blockersDropped;
}

bool GateBlockerAnimator::CheckIfAnyBlockersLeft() const {
    return _blockersDropped < static_cast<int>(_blockers.size());
}

void GateBlockerAnimator::UpdateLastHealthBarValue(float _healthBarValue) { _lastHealthBarValue = _healthBarValue; }

void GateBlockerAnimator::UpdatePercentageTracker(float _currentHealthBarValue) {
    const float tracker = _percentageTracker + (_lastHealthBarValue - _currentHealthBarValue);
    // The cap keeps the tracker finite, below the infinite share of an empty list; a NaN fails the
    // test and becomes 0.
    _percentageTracker = tracker >= 0 ? std::min(tracker, std::numeric_limits<float>::max()) : 0.0f;
}
