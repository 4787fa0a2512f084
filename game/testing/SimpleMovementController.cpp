/*
 * Turns the joystick's reading into movement, model rotation and the run animation once per frame.
 * References are gathered at creation, and a missing one skips just its own part.
 */
#include "game/testing/SimpleMovementController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shell/InputController.h"

void SimpleMovementController::Initiliaze() {
    // Assigned only when found, so a reference set beforehand survives a failed lookup.
    if (auto* mover = GetComponent<engine::CharacterMover>()) _characterController = mover;
    if (auto* animation = GetComponent<SimpleAnimationController>()) _animationController = animation;
    if (InputController* input = InputController::instance())
        if (engine::FloatingJoystick* stick = input->GetFloatingJoystick()) joystick = stick;
}

bool SimpleMovementController::CanMove(const engine::Vec3& direction) const {
    return glm::length(direction) > 0.0f && _isMoveAvailable;
}

void SimpleMovementController::MoveWithRotation() {
    const engine::FloatingJoystick* stick = joystick.Get();
    const engine::Vec3 direction = stick ? engine::Vec3(stick->Horizontal(), 0.0f, stick->Vertical()) : engine::Vec3(0.0f);
    // Follows the stick alone: it is true even while movement is switched off.
    _isMoving = direction.x != 0.0f || direction.z != 0.0f;
    SimpleAnimationController* animation = _animationController.Get();
    if (!CanMove(direction)) {
        if (animation) animation->StopMoveAnimation();
        return;
    }
    // The direction isn't normalized, so a half-pushed stick gives half of _speed.
    if (engine::CharacterMover* mover = _characterController.Get()) mover->SimpleMove(direction * _speed);
    Turn(direction);
    if (animation) animation->PlayMoveAnimation();
}

void SimpleMovementController::Turn(const engine::Vec3& direction) {
    engine::Object* model = _model.Get();
    // A near-zero direction has no heading to look along.
    if (!model || engine::math::SqrMagnitude(direction) < 1e-10f) return;
    engine::Transform& t = model->GetTransform();
    // With a full push, speed 6 and a 0.02 s frame, this is 0.12: the model covers 12% of the
    // remaining angle.
    const float fraction =
        glm::length(direction) * _rotationSpeed * static_cast<float>(GetWorld().GetTime().DeltaTime());
    t.SetRotation(engine::math::Slerp(t.Rotation(), engine::math::LookRotation(direction), fraction));
}
