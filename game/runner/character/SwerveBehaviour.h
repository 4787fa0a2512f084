#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Turns horizontal drags into sideways moves of the character, clamped to the lane. A record
// owned by the character's controller, which hands it the transform to move and subscribes it.
class SwerveBehaviour {
public:
    SwerveBehaviour() = default;
    // Copies take the tuning and state but never the subscription, whose handler is bound to
    // the original's address.
    SwerveBehaviour(const SwerveBehaviour& other) { CopyFrom(other); }
    SwerveBehaviour& operator=(const SwerveBehaviour& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    ~SwerveBehaviour() = default;

    // Subscribe or unsubscribe the drag handler to InputController::Dragging (at most once).
    void RegisterEvents();
    void UnregisterEvents();
    bool IsRegistered() const { return _dragging.Active(); }

    // Half the moved transform's world width plus the extra margin.
    void SetBodyOffset();

    // A drag event at screen position (x, y, 0).
    void InputController_OnDragging(engine::Vec3 position);
    void InvokeSwerve();
    void Swerve(float swerveAmount, float leftBoundry, float rightBoundry);
    // The moved transform's world x plus the amount, clamped to the lane less the body offset.
    // The lower bound is tested first, so an empty range gives the lower bound below it and the
    // upper bound otherwise.
    float GetClampedX(float swerveAmount, float leftBoundry, float rightBoundry) const;
    void CalculateMouseDeltaX(const engine::Vec3& position);
    float CalculateSwerveAmount() const;

    void SetActive(bool active) { _isActive = active; }
    bool IsActive() const { return _isActive; }
    void SetTransformToMove(engine::Object* object) { _transformToMove = object; }
    engine::Transform* TransformToMove() const;

    // The record's own start and stop: subscribe and measure, unsubscribe.
    void OnCreate();
    void OnDisabled();

    float SwerveSpeed() const { return _swerveSpeed; }
    void SetSwerveSpeed(float speed) { _swerveSpeed = speed; }
    float MaxSwerveAmount() const { return _maxSwerveAmount; }
    void SetMaxSwerveAmount(float amount) { _maxSwerveAmount = amount; }
    float ExtraOffset() const { return _extraOffset; }
    float BodyOffset() const { return _bodyOffset; }
    float MouseDeltaX() const { return _mouseDeltaX; }
    engine::Vec3 LastMousePosition() const { return _lastMousePosition; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_swerveSpeed", _swerveSpeed);
        ar.Field("_maxSwerveAmount", _maxSwerveAmount);
        ar.Field("_extraOffset", _extraOffset);
        // A negative cap would turn the per-event clamp inside out.
        if (ar.Reading() && _maxSwerveAmount < 0) ar.Fail("_maxSwerveAmount: must not be negative");
    }

private:
    void CopyFrom(const SwerveBehaviour& o);

    engine::Ref<engine::Object> _transformToMove;
    float _swerveSpeed = 0;
    float _maxSwerveAmount = 0;
    engine::Vec3 _lastMousePosition{0};
    float _mouseDeltaX = 0;
    bool _isActive = true;
    float _bodyOffset = 0;
    float _extraOffset = 0.2f;
    engine::Subscription _dragging;
};
