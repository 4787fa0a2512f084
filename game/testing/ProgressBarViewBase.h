#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A zone that counts up in steps of 0.1 s while the character stands in it and fires the filled
// action when the count reaches its end value, then rests for a cooldown. The action belongs to
// subclasses.
class ProgressBarViewBase : public engine::Component {
public:
    static constexpr double kStepSeconds = 0.1;
    static constexpr double kCooldownSeconds = 2.0;
    // The count the zone climbs back to while the character stays (fixed, whatever the end value).
    static constexpr float kStandingCap = 10.0f;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnVolumeEntered(engine::Collider& other) override;
    void OnVolumeExited(engine::Collider& other) override;

    void BarFilled();
    virtual void PlayBarFilledAction() {}
    // 0 when the end value is not above 0.
    float GetEnteringCounterPercentage() const;

    bool IsOnCooldown() const { return _isOnCooldown; }
    bool PlayerFilling() const { return _playerFilling; }
    bool IsCoroutineActive() const { return _isCoroutineActive; }
    int CounterEndValue() const { return _counterEndValue; }
    void SetCounterEndValue(int value) { _counterEndValue = value; }
    float EnteringCounter() const { return _enteringCounter; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_isOnCooldown", _isOnCooldown);
        ar.Field("_playerFilling", _playerFilling);
        ar.Field("_counterEndValue", _counterEndValue);
        ar.Field("_enteringCounter", _enteringCounter);
        ar.Field("_isCoroutineActive", _isCoroutineActive);
    }

private:
    // Counting up climbs to the end value; counting down (which nothing starts) to 0.
    engine::Routine CountRoutine(bool up);
    // One step's wait, held through a cooldown.
    engine::Routine StepWait();
    engine::Routine CooldownRoutine();

    bool _isOnCooldown = false;
    bool _playerFilling = false;
    int _counterEndValue = 10;
    float _enteringCounter = 0;
    bool _isCoroutineActive = false;
    engine::RoutineHandle _countRoutine;
};
