#pragma once

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// One of the character's models (a tier band): its object, the bones weapons hang from, its aim
// rig and its animator.
struct Model {
    engine::Ref<engine::Object> model;
    engine::Ref<engine::Object> rightHand;
    engine::Ref<engine::Object> leftHand;
    engine::Ref<engine::Object> root;
    engine::Ref<engine::AimConstraint> multiAimConstraint;
    engine::Ref<engine::Animator> animator;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("model", model);
        ar.Field("rightHand", rightHand);
        ar.Field("leftHand", leftHand);
        ar.Field("root", root);
        ar.Field("multiAimConstraint", multiAimConstraint);
        ar.Field("animator", animator);
    }
};
