/*
 * Steers by the change between successive drag positions: each event yields a delta, then a scaled
 * and capped amount, then an x clamped to the lane. The last position carries over from one event
 * to the next, and the delta must be taken before the amount is calculated from it.
 */
#include "game/runner/character/SwerveBehaviour.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/runner/character/LevelBoundry.h"
#include "game/shell/InputController.h"

// The target's own subscription is left alone, so a subscribed record stays subscribed and its
// handler works with the copied values.
void SwerveBehaviour::CopyFrom(const SwerveBehaviour& o) {
    _transformToMove = o._transformToMove;
    _swerveSpeed = o._swerveSpeed;
    _maxSwerveAmount = o._maxSwerveAmount;
    _lastMousePosition = o._lastMousePosition;
    _mouseDeltaX = o._mouseDeltaX;
    _isActive = o._isActive;
    _bodyOffset = o._bodyOffset;
    _extraOffset = o._extraOffset;
}

void SwerveBehaviour::RegisterEvents() {
    if (_dragging.Active()) return;
    _dragging = InputController::Dragging.Subscribe([this](engine::Vec3 p) { InputController_OnDragging(p); });
}

void SwerveBehaviour::UnregisterEvents() { _dragging.Reset(); }

engine::Transform* SwerveBehaviour::TransformToMove() const {
    engine::Object* o = _transformToMove.Get();
    return o ? &o->GetTransform() : nullptr;
}

// With the default margin of 0.2 and a world x scale of -1 the offset is 0.7. It is stored, so a
// change of scale needs another call.
void SwerveBehaviour::SetBodyOffset() {
    const engine::Transform* t = TransformToMove();
    // A mirrored character is as wide as an unmirrored one.
    _bodyOffset = _extraOffset + 0.5f * (t ? std::fabs(t->LossyScale().x) : 0.0f);
}

void SwerveBehaviour::OnCreate() {
    RegisterEvents();
    SetBodyOffset();
}

void SwerveBehaviour::OnDisabled() { UnregisterEvents(); }

void SwerveBehaviour::InputController_OnDragging(engine::Vec3 position) {
    if (!_isActive) return;
    CalculateMouseDeltaX(position);
    InvokeSwerve();
}

void SwerveBehaviour::CalculateMouseDeltaX(const engine::Vec3& position) {
    _mouseDeltaX = position.x - _lastMousePosition.x;
    _lastMousePosition = position;
}

float SwerveBehaviour::CalculateSwerveAmount() const {
    const engine::Transform* t = TransformToMove();
    const float dt = t ? t->GetObject().GetWorld().GetTime().DeltaTime() : 0.0f;
    // A delta of 40 at speed 0.5 and a 0.02 s frame gives 0.4, which a cap of 0.3 cuts to 0.3.
    return engine::math::Clamp(_mouseDeltaX * _swerveSpeed * dt, -_maxSwerveAmount, _maxSwerveAmount);
}

void SwerveBehaviour::InvokeSwerve() {
    Swerve(CalculateSwerveAmount(), LevelBoundry::LeftBoundry, LevelBoundry::RightBoundry);
}

float SwerveBehaviour::GetClampedX(float swerveAmount, float leftBoundry, float rightBoundry) const {
    const engine::Transform* t = TransformToMove();
    const float x = (t ? t->Position().x : 0.0f) + swerveAmount;
    // In a lane from -3 to 3 with offset 0.7, moving 0.4 from 2.1 stops at 2.3.
    return engine::math::Clamp(x, leftBoundry + _bodyOffset, rightBoundry - _bodyOffset);
}

void SwerveBehaviour::Swerve(float swerveAmount, float leftBoundry, float rightBoundry) {
    engine::Transform* t = TransformToMove();
    if (!t) return;  // the character is gone: nothing to steer
    const engine::Vec3 p = t->Position();
    t->SetPosition({GetClampedX(swerveAmount, leftBoundry, rightBoundry), p.y, p.z});
}
