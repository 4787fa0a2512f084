#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;

// The physics step of the frame: rigid bodies integrate in fixed sub-steps of game time, then
// colliders are tested for overlaps (sort and sweep along the axis they spread along most) and trigger events go
// to both objects. Nothing runs in a frame where game time did not advance.
class Physics final : public WorldSystem {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    ~Physics() override;

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::Physics); }

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity) { _gravity = gravity; }

    // A horizontal plane at the height that bodies and character movers rest on; none by default.
    void SetGroundPlane(float height) { _ground = height; }
    void ClearGroundPlane() { _ground.reset(); }
    std::optional<float> GroundPlane() const { return _ground; }

    // The layer collision matrix: whether colliders on the two layers (0-31) meet. All do by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // The nearest collider on the ray within maxDistance whose layer is in the mask; triggers are
    // skipped on request. A ray starting inside a collider does not hit that collider.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      int layerMask = kAllLayers, bool hitTriggers = true);
    // Every such hit, nearest first, into `hits` (cleared first); returns how many.
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance = kInfinity, int layerMask = kAllLayers, bool hitTriggers = true);

    std::size_t ColliderCount() const { return _colliderCount; }
    std::size_t BodyCount() const { return _bodies.size(); }
    // Fixed sub-steps run since the world started.
    std::int64_t SubStepCount() const { return _subSteps; }

    // Called by colliders and bodies as they are enabled and disabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A collider's settings changed: its shape is rebuilt at the next look.
    void MarkChanged(int proxy) { _proxies[static_cast<std::size_t>(proxy)].changed = true; }

private:
    // What the sweep reads, kept together so that still colliders cost a glance at their transform.
    struct Proxy {
        Vec3 lo, hi;     // world bounds
        WorldPose pose;  // as of the last shape build
        std::uint64_t poseAt;  // the transform clock when the pose was last read
        Collider* collider;
        Object* object;
        Rigidbody* body;
        std::uint64_t serial;
        std::uint32_t layerBit;
        int layer;
        bool trigger;
        bool changed;  // settings changed: rebuild the shape
        bool moved;    // shape, layer or body changed since the last overlap pass
        bool wide;     // much longer than the usual box along the sweep axis
    };
    struct Pair {
        Collider* a;  // the lower creation serial
        Collider* b;
        std::uint64_t serialA;
        std::uint64_t serialB;
        bool operator<(const Pair& o) const { return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB; }
        bool SameKey(const Pair& o) const { return serialA == o.serialA && serialB == o.serialB; }
    };
    struct PendingEvent {
        Collider* a;
        Collider* b;
        bool enter;
    };

    void Simulate(float dt);
    void Refresh(Proxy& proxy);
    void FindOverlaps();
    void ChooseAxis();
    void TestPair(const Proxy& a, const Proxy& b);
    void Dispatch();
    void Deliver(std::size_t eventIndex, bool toFirst);
    void Compact();
    Rigidbody* FindBody(const Collider& collider, const Rigidbody* skip) const;
    void Attach(Collider& collider, Rigidbody* body);

    Vec3 _gravity{0, -9.81f, 0};
    std::optional<float> _ground;
    std::uint32_t _layerMatrix[32];
    double _accumulator = 0;
    std::int64_t _subSteps = 0;

    std::vector<Proxy> _proxies;  // sorted by the low bound along _axis after each pass
    int _axis = 2;                // the sweep axis: z, the run direction, until the layout says otherwise
    std::size_t _axisCheckedCount = 0;
    int _passesSinceAxisCheck = 0;
    std::vector<std::size_t> _wide;
    std::vector<std::size_t> _movedNarrow;
    std::size_t _colliderCount = 0;
    bool _needsCompact = false;
    std::vector<Rigidbody*> _bodies;
    std::vector<Pair> _contacts;  // overlapping pairs as of the last pass, sorted
    std::vector<Pair> _current;
    std::vector<Pair> _merged;
    std::vector<PendingEvent> _events;
    bool _retestAll = false;  // the layer matrix changed: every pair is tested afresh
    bool _running = false;
    bool _dispatching = false;
};

}  // namespace engine
