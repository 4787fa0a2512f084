#include "game/testing/ProgressBarViewBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/testing/TestingTags.h"

using Tavrin::Testing::kPlayerTag;

void ProgressBarViewBase::OnFirstFrame() {
    if (_counterEndValue <= 0)
        engine::Log::Warning(fmt::format("{}: _counterEndValue is {}; it must be above 0, the bar never fills",
                                         ToString(), _counterEndValue));
}

void ProgressBarViewBase::OnFrame() {
    // An end value of 0 or less would fire the action every frame.
    if (_counterEndValue > 0 && _enteringCounter >= static_cast<float>(_counterEndValue)) BarFilled();
}

void ProgressBarViewBase::OnDisabled() {
    // The routines stop with the object; their flags must not outlive them, or the zone would
    // never count again.
    _countRoutine = {};
    _isCoroutineActive = false;
    _isOnCooldown = false;
    _playerFilling = false;
}

void ProgressBarViewBase::OnVolumeEntered(engine::Collider& other) {
    if (!other.GetObject().CompareTag(kPlayerTag)) return;
    _playerFilling = true;
    if (_isCoroutineActive) return;
    // Set before the first step runs, which happens inside StartRoutine.
    _isCoroutineActive = true;
    _countRoutine = StartRoutine(CountRoutine(true));
    if (!_countRoutine) _isCoroutineActive = false;
}

void ProgressBarViewBase::OnVolumeExited(engine::Collider& other) {
    if (other.GetObject().CompareTag(kPlayerTag)) _playerFilling = false;
}

void ProgressBarViewBase::BarFilled() {
    engine::World::Guard(this, "PlayBarFilledAction", [this] { PlayBarFilledAction(); });
    _isOnCooldown = true;
    if (!StartRoutine(CooldownRoutine())) _isOnCooldown = false;  // refused on an inactive object
    // Filling ends the count; the next entry starts a fresh one.
    if (_countRoutine) StopRoutine(_countRoutine);
    _countRoutine = {};
    _isCoroutineActive = false;
    _enteringCounter = 0;
}

float ProgressBarViewBase::GetEnteringCounterPercentage() const {
    if (_counterEndValue <= 0) return 0.0f;
    return _enteringCounter / static_cast<float>(_counterEndValue);
}

engine::Routine ProgressBarViewBase::CountRoutine(bool up) {
    const float step = up ? 1.0f : -1.0f;
    const float target = up ? static_cast<float>(_counterEndValue) : 0.0f;
    // Compared by direction: a count that starts off the step grid must not pass its target forever.
    while (up ? _enteringCounter < target : _enteringCounter > target) {
        co_yield StepWait();
        _enteringCounter += step;
    }
    // Then it climbs while the character stays and drains while it is away. It runs until the bar
    // fills or the zone is switched off: were it to end when the character comes back, the entry
    // that brought it back (refused while this routine ran) would leave the zone dead.
    for (;;) {
        while (_playerFilling) {
            co_yield StepWait();
            if (_enteringCounter < kStandingCap) _enteringCounter += 1.0f;
        }
        while (!_playerFilling) {
            co_yield StepWait();
            if (_enteringCounter > 0.0f) _enteringCounter -= 1.0f;
        }
    }
}

engine::Routine ProgressBarViewBase::StepWait() {
    co_yield engine::WaitSeconds(kStepSeconds);
    // No counting during a cooldown; waiting frame by frame keeps the frame going.
    while (_isOnCooldown) co_yield engine::NextFrame();
}

engine::Routine ProgressBarViewBase::CooldownRoutine() {
    co_yield engine::WaitSeconds(kCooldownSeconds);
    _isOnCooldown = false;
}
