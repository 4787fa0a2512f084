#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Component;
}

// One breakable badge of a badge target: the intact mesh on its parent and the rigid-body pieces
// below it, which drift apart as it loses health and fly off when it breaks.
class Badge {
public:
    static constexpr float kExplosionRadius = 2.0f;
    static constexpr float kShrunkScale = 0.05f;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kRestDistance = 0.001f;
    static constexpr float kRestDot = 0.999999f;
    static constexpr float kRestAngle = 0.001f;
    static constexpr float kRestScaleX = 0.99f;

    // The pieces are the active rigid bodies below the parent, as they are now.
    explicit Badge(engine::Object& center);

    // Hides the intact mesh, frees the pieces and pushes them out from the center; after
    // `duration` seconds (on the host's routines) they shrink away, each calling back once gone.
    void BreakBadge(float forceAmount, float duration, engine::Component& host, std::function<void()> callBack);
    void SetRigidbodiesKinematic(bool isKinematic);
    void ExplosionForce(float forceAmount);
    engine::Routine StartDisable(float duration, std::function<void()> callBack);
    // Pieces drift out by the factor times the lost share of health, by at most one unit a second.
    void Animate(float breakingPointFactor, float maxHealth, float currentHealth);
    // One step of the first piece out of place back home; true once every piece rests.
    bool ReturnInitialPosition(float returnPiecesSpeed);

    std::size_t PieceCount() const { return _brokenPieces.size(); }
    engine::Object* Piece(std::size_t i) const { return i < _brokenPieces.size() ? _brokenPieces[i].Get() : nullptr; }
    engine::Vec3 Direction(std::size_t i) const { return _directions[i]; }
    engine::Vec3 InitialPosition(std::size_t i) const { return _initialPositions[i]; }
    engine::Object* Center() const { return _center.Get(); }

private:
    float FrameTime() const;
    static bool Rests(const engine::Transform& t, const engine::Vec3& home);

    std::vector<engine::Ref<engine::Object>> _brokenPieces;
    std::vector<engine::Ref<engine::Rigidbody>> _brokenPiecesRigidbodies;
    engine::Ref<engine::Object> _center;
    std::vector<engine::Vec3> _directions;
    std::vector<engine::Vec3> _initialPositions;
    engine::Ref<engine::MeshRenderer> _badgeParentMeshRenderer;
};
