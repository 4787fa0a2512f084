/*
 * Moves one badge's pieces through drifting, bursting and returning home. The constructor records
 * the pieces, their outward directions and their home positions under one shared index. Animate
 * spreads the pieces by lost health, BreakBadge hands them to physics and later shrinks them, and
 * ReturnInitialPosition brings them back. Objects are held through refs that are tested at each
 * use, since a piece may be gone by then.
 */
#include "game/runner/badges/Badge.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

Badge::Badge(engine::Object& center) : _center(&center) {
    _badgeParentMeshRenderer = center.GetComponent<engine::MeshRenderer>();
    const engine::Vec3 centerLocal = center.GetTransform().LocalPosition();
    for (engine::Rigidbody* body : center.GetComponentsInChildren<engine::Rigidbody>(false)) {
        engine::Object& piece = body->GetObject();
        const engine::Vec3 local = piece.GetTransform().LocalPosition();
        const engine::Vec3 offset = local - centerLocal;
        const float length = glm::length(offset);
        _brokenPieces.emplace_back(&piece);
        _brokenPiecesRigidbodies.emplace_back(body);
        // A piece sitting on the center has no direction. The zero vector avoids dividing by zero
        // and keeps that piece still in Animate.
        _directions.push_back(length > 0.00001f ? offset / length : engine::Vec3(0));
        _initialPositions.push_back(local);
    }
}

void Badge::BreakBadge(float forceAmount, float duration, engine::Component& host, std::function<void()> callBack) {
    if (engine::MeshRenderer* mesh = _badgeParentMeshRenderer.Get()) mesh->SetEnabled(false);
    // This must come before the push, because kinematic bodies ignore forces.
    SetRigidbodiesKinematic(false);
    ExplosionForce(forceAmount);
    host.StartRoutine(StartDisable(duration, std::move(callBack)));
}

void Badge::SetRigidbodiesKinematic(bool isKinematic) {
    for (auto& ref : _brokenPiecesRigidbodies)
        if (engine::Rigidbody* body = ref.Get()) body->SetIsKinematic(isKinematic);
}

void Badge::ExplosionForce(float forceAmount) {
    engine::Object* center = _center.Get();
    if (!center) return;
    const engine::Vec3 at = center->GetTransform().Position();
    for (auto& ref : _brokenPiecesRigidbodies)
        if (engine::Rigidbody* body = ref.Get()) body->AddExplosionForce(forceAmount, at, kExplosionRadius);
}

// The routine reads this badge again after the wait, so the badge must outlive the host's routine.
// Both parameters are taken by value to stay valid across the suspension.
engine::Routine Badge::StartDisable(float duration, std::function<void()> callBack) {
    co_yield engine::WaitSeconds(duration);
    for (auto& ref : _brokenPieces) {
        engine::Object* piece = ref.Get();
        if (!piece) continue;
        // The completion captures a ref and its own copy of the callback, not the badge, so the
        // tween does not depend on the badge.
        engine::Tweens::ScaleTo(piece->GetTransform(), kShrunkScale, kShrinkSeconds)
            .OnComplete([piece = engine::Ref<engine::Object>(piece), callBack] {
                if (engine::Object* p = piece.Get()) p->SetActive(false);
                if (callBack) callBack();
            });
    }
}

void Badge::Animate(float breakingPointFactor, float maxHealth, float currentHealth) {
    // With 75 of 100 health left, lost is 0.25, and a factor of 2 puts each target 0.5 units from
    // home.
    const float lost = maxHealth > 0 ? (maxHealth - currentHealth) / maxHealth : 0.0f;
    const float step = FrameTime();
    for (std::size_t i = 0; i < _brokenPieces.size(); ++i) {
        engine::Object* piece = _brokenPieces[i].Get();
        if (!piece) continue;
        engine::Transform& t = piece->GetTransform();
        const engine::Vec3 target = _initialPositions[i] + _directions[i] * breakingPointFactor * lost;
        t.SetLocalPosition(engine::math::MoveTowards(t.LocalPosition(), target, step));
    }
    // The intact mesh shows only at exactly full health, which relies on healing ending on the
    // maximum itself.
    if (engine::MeshRenderer* mesh = _badgeParentMeshRenderer.Get()) mesh->SetEnabled(currentHealth == maxHealth);
}

bool Badge::Rests(const engine::Transform& t, const engine::Vec3& home) {
    if (glm::length(t.LocalPosition() - home) > kRestDistance) return false;
    const engine::Quat q = t.LocalRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. Checking x
    // alone is enough for scale because the pieces shrink evenly.
    const bool unrotated = std::abs(glm::dot(q, engine::math::Identity())) > kRestDot ||
                           engine::math::Angle(q, engine::math::Identity()) <= kRestAngle;
    return unrotated && t.LocalScale().x > kRestScaleX;
}

bool Badge::ReturnInitialPosition(float returnPiecesSpeed) {
    const float dt = FrameTime();
    // A frame of 0.02 s at speed 5 closes a tenth of the remaining gap. The gap narrows without
    // quite closing, which is why Rests works with tolerances.
    const float fraction = engine::math::Clamp01(dt * returnPiecesSpeed);
    for (std::size_t i = 0; i < _brokenPieces.size(); ++i) {
        engine::Object* piece = _brokenPieces[i].Get();
        if (!piece) continue;
        piece->SetActive(true);
        engine::Transform& t = piece->GetTransform();
        if (Rests(t, _initialPositions[i])) continue;
        t.SetLocalPosition(engine::math::Lerp(t.LocalPosition(), _initialPositions[i], fraction));
        t.SetLocalScale(engine::math::Lerp(t.LocalScale(), engine::Vec3(1), fraction));
        t.SetLocalRotation(engine::math::RotateTowards(t.LocalRotation(), engine::math::Identity(), dt * returnPiecesSpeed));
        // Stopping here makes the pieces go home one after another, in index order.
        return false;
    }
    return true;
}

float Badge::FrameTime() const {
    engine::Object* center = _center.Get();
    return center ? center->GetWorld().GetTime().DeltaTime() : 0.0f;
}
