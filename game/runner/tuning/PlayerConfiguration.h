#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The character's tuning: its transforms, speeds and knock-back. Owned by the character's
// controller and shared by reference with its states and its shot maker, which read and write
// it through the accessors.
class PlayerConfiguration {
public:
    // Null when the scene left the reference empty or the object is gone.
    engine::Transform* ModelTransform() const { return TransformOf(_modelTransform); }
    engine::Transform* PlayerTransform() const { return TransformOf(_playerTransform); }
    engine::Transform* BulletSpawnTransform() const { return TransformOf(_bulletSpawnTransform); }
    void SetModelTransform(engine::Object* o) { _modelTransform = o; }
    void SetPlayerTransform(engine::Object* o) { _playerTransform = o; }
    void SetBulletSpawnTransform(engine::Object* o) { _bulletSpawnTransform = o; }

    float BaseSpeed() const { return _baseSpeed; }
    void SetBaseSpeed(float speed) { _baseSpeed = speed; }
    float SpeedUpFactor() const { return _speedUpFactor; }
    float DurationBetweenEachSpeedUp() const { return _durationBetweenEachSpeedUp; }
    float CurrentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float speed) { _currentSpeed = speed; }
    float CurrentMaxSpeed() const { return _currentMaxSpeed; }
    void SetCurrentMaxSpeed(float speed) { _currentMaxSpeed = speed; }
    bool CanChangeSpeed() const { return _canChangeSpeed; }
    void SetCanChangeSpeed(bool can) { _canChangeSpeed = can; }
    bool IsDamagedStateActive() const { return _isDamagedStateActive; }
    void SetIsDamagedStateActive(bool active) { _isDamagedStateActive = active; }
    float KnockBackPower() const { return _knockBackPower; }
    float KnockBackDuration() const { return _knockBackDuration; }

    // Maximum back to the base speed.
    void ResetMaxSpeed() { _currentMaxSpeed = _baseSpeed; }
    // Maximum = base + speedToAdd, never below 1.
    void ChangeMaxSpeed(float speedToAdd);
    // One speed-up step: current + factor, limited to the maximum, then at least 1.
    void IncreaseCurrentSpeedWithSpeedUpFactor();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_modelTransform", _modelTransform);
        ar.Field("_playerTransform", _playerTransform);
        ar.Field("_bulletSpawnTransform", _bulletSpawnTransform);
        ar.Field("_baseSpeed", _baseSpeed);
        ar.Field("_speedUpFactor", _speedUpFactor);
        ar.Field("_durationBetweenEachSpeedUp", _durationBetweenEachSpeedUp);
        ar.Field("_currentSpeed", _currentSpeed);
        ar.Field("_currentMaxSpeed", _currentMaxSpeed);
        ar.Field("_canChangeSpeed", _canChangeSpeed);
        ar.Field("_isDamagedStateActive", _isDamagedStateActive);
        ar.Field("_knockBackPower", _knockBackPower);
        ar.Field("_knockBackDuration", _knockBackDuration);
        // The speed-up routine waits this long between steps; zero or less would step every frame
        // at best and spin at worst.
        if (ar.Reading() && !(_durationBetweenEachSpeedUp > 0))
            ar.Fail("_durationBetweenEachSpeedUp: must be greater than 0");
        if (ar.Reading() && _knockBackDuration < 0) ar.Fail("_knockBackDuration: must not be negative");
    }

private:
    static engine::Transform* TransformOf(const engine::Ref<engine::Object>& ref) {
        engine::Object* o = ref.Get();
        return o ? &o->GetTransform() : nullptr;
    }

    engine::Ref<engine::Object> _modelTransform;
    engine::Ref<engine::Object> _playerTransform;
    engine::Ref<engine::Object> _bulletSpawnTransform;
    float _baseSpeed = 0;
    float _speedUpFactor = 1;
    float _durationBetweenEachSpeedUp = 0.5f;
    float _currentSpeed = 0;
    float _currentMaxSpeed = 0;
    bool _canChangeSpeed = true;
    bool _isDamagedStateActive = false;
    float _knockBackPower = 7;
    float _knockBackDuration = 1;
};
