#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/testing/SimpleAnimationController.h"

// Walks a character around with the on-screen joystick, turning its model toward the way it
// goes and switching the run animation.
class SimpleMovementController : public engine::Component {
public:
    engine::Ref<engine::FloatingJoystick> joystick;

    void OnCreate() override { Initiliaze(); }
    void OnFrame() override { MoveWithRotation(); }

    // Takes the character mover and animation switch of this object, and the input hub's joystick.
    void Initiliaze();
    void MoveWithRotation();
    bool CanMove(const engine::Vec3& direction) const;
    bool GetIsMoving() const { return _isMoving; }
    void SetCanMove(bool canMove) { _isMoveAvailable = canMove; }

    void SetModel(engine::Object* model) { _model = model; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_speed", _speed);
        ar.Field("_model", _model);
        ar.Field("_rotationSpeed", _rotationSpeed);
        ar.Field("_isMoving", _isMoving);
        ar.Field("_isMoveAvailable", _isMoveAvailable);
        ar.Field("joystick", joystick);
        ar.Field("_characterController", _characterController);
        ar.Field("_animationController", _animationController);
    }

private:
    void Turn(const engine::Vec3& direction);

    float _speed = 5.0f;
    engine::Ref<engine::Object> _model;
    float _rotationSpeed = 6.0f;
    bool _isMoving = false;
    bool _isMoveAvailable = true;
    engine::Ref<engine::CharacterMover> _characterController;
    engine::Ref<SimpleAnimationController> _animationController;
};
