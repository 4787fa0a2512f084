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
    void MarkChanged(int proxy);

private:
    // What the sweep reads, kept together and small, so that the sweep's windows stay in cache.
    struct Proxy {
        Vec3 lo, hi;           // world bounds
        Collider* collider;    // null: gone, waiting for the next compaction
        Object* object;
        Rigidbody* body;
        std::uint64_t serial;
        std::uint32_t layerBit;
        int layer;
        bool trigger;
        bool changed;  // settings changed: rebuild the shape
        bool moved;    // shape, layer or body changed since the last overlap pass (listed in _moved)
        bool wide;     // much longer than the usual box along the sweep axis (listed in _wideList)
        bool queued;   // waiting in _dirty for a look at its pose
        bool placed;   // has had its place in the sweep order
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

    Proxy& ProxyOf(const Collider& c) { return _proxies[static_cast<std::size_t>(c._proxy)]; }
    void Simulate(float dt);
    void Queue(Proxy& proxy);
    void Sync();
    void Refresh(Proxy& proxy);
    void MarkMoved(Proxy& proxy);
    void SetWide(Proxy& proxy, bool wide);
    void FindOverlaps();
    void Maintain();
    void Place(std::size_t index);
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

    // Sorted by the low bound along _axis after each pass. Still colliders cost nothing per
    // frame: only those whose transforms report a change (or whose settings changed) are looked at.
    std::vector<Proxy> _proxies;
    int _axis = 2;  // the sweep axis: z, the run direction, until the layout says otherwise
    float _wideLimit = 0;  // along the axis, boxes longer than this are wide
    std::size_t _checkedCount = 0;  // live colliders when the layout was last looked at
    int _passesSinceCheck = 0;
    std::size_t _colliderCount = 0;
    std::size_t _deadCount = 0;
    bool _deadOutOfOrder = false;  // a gone entry that never had its place: compact at once
    std::vector<Transform*> _reports;
    std::vector<Object*> _walk;
    std::vector<Collider*> _dirty;     // to look at before the next pass or raycast
    std::vector<Collider*> _moved;     // moved since the last pass
    std::vector<Collider*> _wideList;  // the wide ones
    std::vector<std::size_t> _movedNarrow;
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
