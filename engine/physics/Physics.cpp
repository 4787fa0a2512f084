#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr int kMaxSubSteps = 64;

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Slab test of a ray against a box, within maxDistance: whether the narrow test is worth running.
template <class Box>
bool RayMeetsBox(const Box& b, const Vec3& origin, const Vec3& dir, float maxDistance) {
    const float lo[3] = {b.lo.x, b.lo.y, b.lo.z};
    const float hi[3] = {b.hi.x, b.hi.y, b.hi.z};
    float tmin = 0;
    float tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (dir[i] == 0) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float t1 = (lo[i] - origin[i]) * inv;
        float t2 = (hi[i] - origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// Resets a flag when the pass ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

}  // namespace

Physics::Physics(World& world) : WorldSystem(world) {
    std::fill(std::begin(_layerMatrix), std::end(_layerMatrix), 0xFFFFFFFFu);
    _proxies.reserve(1024);
    _contacts.reserve(256);
    _current.reserve(256);
    _merged.reserve(256);
    _events.reserve(256);
    _reports.reserve(256);
    _walk.reserve(64);
    _dirty.reserve(256);
    _moved.reserve(256);
    _wideList.reserve(64);
    _movedNarrow.reserve(256);
}

Physics::~Physics() = default;

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning(fmt::format("Layer collision {} / {}: layers are 0-31; left unchanged", layerA, layerB));
        return;
    }
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (collide) {
        _layerMatrix[layerA] |= bitB;
        _layerMatrix[layerB] |= bitA;
    } else {
        _layerMatrix[layerA] &= ~bitB;
        _layerMatrix[layerB] &= ~bitA;
    }
    _retestAll = true;
}

bool Physics::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_layerMatrix[layerA] >> layerB) & 1u;
}

// --- registration ----------------------------------------------------------------------------

void Physics::Register(Collider& collider) {
    if (collider._proxy >= 0) return;
    collider._physics = this;
    collider._proxy = static_cast<int>(_proxies.size());
    Proxy p{};
    p.collider = &collider;
    p.object = &collider.GetObject();
    p.serial = collider.CreationSerial();
    p.changed = true;
    p.layer = -1;  // read at the first look
    _proxies.push_back(p);
    ++_colliderCount;
    collider.GetTransform().AddPoseWatcher(collider);
    Queue(_proxies.back());
    Attach(collider, FindBody(collider, nullptr));
}

void Physics::Unregister(Collider& collider) {
    if (collider._proxy < 0) return;
    Proxy& p = ProxyOf(collider);
    Collider* c = &collider;
    if (p.queued) std::erase(_dirty, c);
    if (p.moved) std::erase(_moved, c);
    if (p.wide) std::erase(_wideList, c);
    // The entry keeps its place in the sweep order until the next compaction, as a box that
    // meets nothing; one that never had its place must go before the next sweep.
    if (!p.placed || p.moved) _deadOutOfOrder = true;
    const int axis = _axis;
    const float at = p.lo[axis];
    p = Proxy{};
    p.lo = Vec3(kInfinity);
    p.hi = Vec3(-kInfinity);
    p.lo[axis] = at;
    collider._proxy = -1;
    ++_deadCount;
    --_colliderCount;
    collider.GetTransform().RemovePoseWatcher(collider);
    Attach(collider, nullptr);
    // Leaving silently: no exit event, and a later return overlaps afresh.
    std::erase_if(_contacts, [c](const Pair& pair) { return pair.a == c || pair.b == c; });
    if (_dispatching) {
        for (PendingEvent& e : _events)
            if (e.a == c || e.b == c) e.a = e.b = nullptr;
    }
}

void Physics::MarkChanged(int proxy) {
    Proxy& p = _proxies[static_cast<std::size_t>(proxy)];
    p.changed = true;
    Queue(p);
}

void Physics::Register(Rigidbody& body) {
    if (body._physics) return;
    body._physics = this;
    _bodies.push_back(&body);
    // Colliders below may now belong to this body (rare: a body being enabled).
    for (Collider* c : body.GetObject().GetComponentsInChildren<Collider>(false))
        if (c->_proxy >= 0) Attach(*c, FindBody(*c, nullptr));
}

void Physics::Unregister(Rigidbody& body) {
    if (body._physics != this) return;
    body._physics = nullptr;
    std::erase(_bodies, &body);
    std::vector<Collider*> colliders;
    colliders.swap(body._colliders);
    for (Collider* c : colliders) {
        c->_body = nullptr;
        Attach(*c, FindBody(*c, &body));
    }
}

Rigidbody* Physics::FindBody(const Collider& collider, const Rigidbody* skip) const {
    for (const Object* o = &collider.GetObject(); o; o = o->GetTransform().ParentObject()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body != skip && body->_physics == this) return body;
        }
    }
    return nullptr;
}

void Physics::Attach(Collider& collider, Rigidbody* body) {
    if (collider._body == body) return;
    if (collider._body) std::erase(collider._body->_colliders, &collider);
    collider._body = body;
    if (body) body->_colliders.push_back(&collider);
    if (collider._proxy >= 0) {
        Proxy& p = ProxyOf(collider);
        p.body = body;
        p.changed = true;
        Queue(p);
    }
}

// --- the step --------------------------------------------------------------------------------

void Physics::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Physics || _running) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    if (!(dt > 0)) return;  // paused: nothing moves, nothing triggers
    FlagScope running(_running);
    Simulate(dt);
    FindOverlaps();
    Dispatch();
}

void Physics::Simulate(float dt) {
    const float step = GetWorld().GetTime().FixedDeltaTime();
    _accumulator += dt;
    int steps = 0;
    // The small slack keeps a step that float rounding would push to the next frame.
    while (_accumulator + 1e-7 >= step && steps < kMaxSubSteps) {
        _accumulator -= step;
        ++steps;
    }
    if (steps == kMaxSubSteps) _accumulator = 0;  // far behind: drop the backlog rather than spiral
    _accumulator = std::max(0.0, _accumulator);
    if (_bodies.empty()) return;
    const float ground = _ground.value_or(0.0f);
    const float* groundPtr = _ground ? &ground : nullptr;
    for (int s = 0; s < steps; ++s) {
        for (Rigidbody* body : _bodies) body->Integrate(step, _gravity, groundPtr);
        ++_subSteps;
    }
}

void Physics::Compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < _proxies.size(); ++i) {
        if (!_proxies[i].collider) continue;
        if (w != i) _proxies[w] = _proxies[i];
        _proxies[w].collider->_proxy = static_cast<int>(w);
        ++w;
    }
    _proxies.resize(w);
    _deadCount = 0;
    _deadOutOfOrder = false;
}

void Physics::Queue(Proxy& p) {
    if (p.queued) return;
    p.queued = true;
    _dirty.push_back(p.collider);
}

void Physics::Sync() {
    // Transforms that changed at or above a collider: every collider below them gets a look.
    GetWorld().TakePoseReports(_reports);
    for (Transform* reported : _reports) {
        _walk.clear();
        _walk.push_back(&reported->GetObject());
        while (!_walk.empty()) {
            Object* o = _walk.back();
            _walk.pop_back();
            const Transform& t = o->GetTransform();
            if (!t.WatchedBelow()) continue;
            // Only colliders watch transforms, so the cast is sound.
            for (Component* w = t.FirstPoseWatcher(); w; w = Transform::NextPoseWatcher(*w)) {
                auto* c = static_cast<Collider*>(w);
                if (c->_physics == this && c->_proxy >= 0) Queue(ProxyOf(*c));
            }
            for (Object* child : t.Children())
                if (child->GetTransform().WatchedBelow()) _walk.push_back(child);
        }
    }
    _reports.clear();
    for (Collider* c : _dirty) {
        Proxy& p = ProxyOf(*c);
        p.queued = false;
        Refresh(p);
    }
    _dirty.clear();
}

void Physics::MarkMoved(Proxy& p) {
    if (p.moved) return;
    p.moved = true;
    _moved.push_back(p.collider);
}

void Physics::SetWide(Proxy& p, bool wide) {
    if (p.wide == wide) return;
    p.wide = wide;
    if (wide) _wideList.push_back(p.collider);
    else std::erase(_wideList, p.collider);
}

namespace {

// memcmp(a, b, sizeof(T)) == 0 without the library call.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
    std::uint32_t wa[sizeof(T) / 4], wb[sizeof(T) / 4];
    std::memcpy(wa, &a, sizeof(T));
    std::memcpy(wb, &b, sizeof(T));
    std::uint32_t diff = 0;
    for (std::size_t i = 0; i < sizeof(T) / 4; ++i) diff |= wa[i] ^ wb[i];
    return diff == 0;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool NegativeZero(float v) { return v == 0 && std::signbit(v); }

// Which turns of a ball leave the shape built from this pose as it is, to the bit: kTurnsAny (any
// finite rotation), the axis (0-2) it may turn about, or kTurnsNone.
//
// The centre is position + rotation * offset, offset = scale * center, and glm turns a vector v
// as v + 2 * (w * u + qv x u) with u = qv x v. When every product in u has a zero factor (no
// offset at all, or an offset along one axis and a rotation about that same axis: its vector
// part zero off the axis), u and the rest are zeros, only their signs following the rotation,
// and adding a zero of either sign to a coordinate gives the coordinate to the bit unless it is
// -0 (-0 + +0 is +0). A product of finite rotations about one axis is one about that axis, so
// with the parents unchanged, a new own rotation about the axis keeps the world one about it.
constexpr int kTurnsNone = -1;
constexpr int kTurnsAny = math::kAnyAxis;

int TurnsKeepingShape(const Vec3& center, const WorldPose& pose, const Transform& t) {
    if (!Finite(pose.position) || !Finite(pose.scale)) return kTurnsNone;
    const Vec3 offset = pose.scale * center;
    if (!Finite(offset)) return kTurnsNone;
    int axis = kTurnsAny;
    for (int i = 0; i < 3; ++i) {
        if (offset[i] != 0) {
            if (axis != kTurnsAny) return kTurnsNone;  // off-axis: any turn moves it
            axis = i;
        }
    }
    if (axis == kTurnsAny) {
        if (NegativeZero(pose.position.x) || NegativeZero(pose.position.y) || NegativeZero(pose.position.z)) return kTurnsNone;
    } else {
        for (int i = 0; i < 3; ++i)
            if (i != axis && NegativeZero(offset[i])) return kTurnsNone;
    }
    for (const Transform* p = &t; p; p = p->Parent())
        if (!math::TurnsAbout(p->LocalRotation(), axis)) return kTurnsNone;
    return axis;
}

}  // namespace

void Physics::Refresh(Proxy& p) {
    Collider* c = p.collider;
    const int layer = p.object->Layer();
    if (layer != p.layer) {
        p.layer = layer;
        p.layerBit = 1u << layer;
        MarkMoved(p);
    }
    const Transform& t = p.object->GetTransform();
    // Only the object's own rotation changed since the last look, and only by a turn that
    // cannot change the volume (a coin spinning about its upright axis): nothing to rebuild. The shape still matches `_pose`,
    // which is all the pose test below needs.
    if (!p.changed && c->_turnsKeepingShape != kTurnsNone && !t.PlaceChangedSince(c->_placeLookedAt) &&
        math::TurnsAbout(t.LocalRotation(), c->_turnsKeepingShape))
        return;
    const WorldPose pose = WorldPose::Of(t);
    c->_placeLookedAt = Transform::PoseClock();
    // Reported, but the same pose to the bit (set to what it was): nothing to rebuild.
    if (!p.changed && SameBits(pose, c->_pose)) return;
    // Only a turn can leave the volume as it was (a ball turning about its centre); after a move
    // or a change of scale the comparison below is left out, and the pairs are tested afresh.
    const bool turnedOnly = SameBits(pose.position, c->_pose.position) && SameBits(pose.scale, c->_pose.scale);
    c->_pose = pose;
    const bool settings = p.changed;
    p.changed = false;
    c->_turnsKeepingShape = static_cast<std::int8_t>(c->TurnsInPlace() ? TurnsKeepingShape(c->Center(), pose, t) : kTurnsNone);
    // Such a turn would only bring it back here to be passed over (above): when this is the only
    // watcher at or below its transform, the transform need not report it at all.
    const bool alone = t.FirstPoseWatcher() == c && !Transform::NextPoseWatcher(*c) && t.WatchedBelow() == 1;
    p.object->GetTransform().SetQuietTurns(alone ? c->_turnsKeepingShape : kTurnsNone);
    const CollisionShape shape = c->BuildShape(pose);
    // A sphere turning about its centre keeps its volume to the bit: no pair can change.
    if (!settings && turnedOnly && SameBits(shape, c->_shape)) return;
    MarkMoved(p);
    p.trigger = c->_isTrigger;
    c->_shape = shape;
    const Bounds b = c->_shape.WorldBounds();
    const Vec3 lo = b.Min();
    const Vec3 hi = b.Max();
    if (std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
        p.lo = lo;
        p.hi = hi;
    } else {
        // A broken transform: an empty box that meets nothing.
        p.lo = Vec3(kInfinity);
        p.hi = Vec3(-kInfinity);
    }
    SetWide(p, p.hi[_axis] - p.lo[_axis] > _wideLimit);
}

void Physics::Maintain() {
    if (_deadOutOfOrder || (_deadCount > 16 && _deadCount * 8 > _proxies.size())) Compact();
    // The axis along which the boxes spread the most keeps the sweep's windows short, whatever
    // the layout; a switch needs a clear lead, so the order is not resorted back and forth.
    // Layouts change slowly: looked at every few passes and at once when the count shifts a lot.
    const std::size_t live = _colliderCount;
    const bool shifted = live > _checkedCount + _checkedCount / 4 || live + live / 4 < _checkedCount;
    if (!shifted && ++_passesSinceCheck < 32) return;
    _passesSinceCheck = 0;
    _checkedCount = live;
    float lo[3] = {kInfinity, kInfinity, kInfinity};
    float hi[3] = {-kInfinity, -kInfinity, -kInfinity};
    for (const Proxy& p : _proxies) {
        if (!p.collider || !(p.lo.x <= p.hi.x)) continue;
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p.lo[k]);
            hi[k] = std::max(hi[k], p.lo[k]);
        }
    }
    int best = _axis;
    for (int k = 0; k < 3; ++k)
        if (hi[k] - lo[k] > 2 * (hi[best] - lo[best])) best = k;
    if (best != _axis) {
        _axis = best;
        if (_deadCount) Compact();
        const int axis = _axis;
        std::sort(_proxies.begin(), _proxies.end(), [axis](const Proxy& a, const Proxy& b) { return a.lo[axis] < b.lo[axis]; });
        for (std::size_t i = 0; i < _proxies.size(); ++i) {
            _proxies[i].collider->_proxy = static_cast<int>(i);
            _proxies[i].placed = true;
        }
    }
    // Boxes much longer than the usual one along the axis are "wide" and tested on their own, so
    // that every other box looks only at a short window around itself.
    const int axis = _axis;
    double extentSum = 0;
    std::size_t finite = 0;
    for (const Proxy& p : _proxies) {
        const float extent = p.hi[axis] - p.lo[axis];
        if (p.collider && extent >= 0) {
            extentSum += extent;
            ++finite;
        }
    }
    _wideLimit = finite ? std::max(4.0f * static_cast<float>(extentSum / static_cast<double>(finite)), 1e-3f) : 0.0f;
    _wideList.clear();
    for (Proxy& p : _proxies) {
        if (!p.collider) continue;
        p.wide = p.hi[axis] - p.lo[axis] > _wideLimit;
        if (p.wide) _wideList.push_back(p.collider);
    }
}

void Physics::Place(std::size_t i) {
    // Shifts one entry to its place in the order; the others stay sorted among themselves.
    const int axis = _axis;
    const float key = _proxies[i].lo[axis];
    std::size_t j = i;
    if (j > 0 && key < _proxies[j - 1].lo[axis]) {
        const Proxy moving = _proxies[i];
        do {
            _proxies[j] = _proxies[j - 1];
            if (_proxies[j].collider) _proxies[j].collider->_proxy = static_cast<int>(j);
            --j;
        } while (j > 0 && key < _proxies[j - 1].lo[axis]);
        _proxies[j] = moving;
        moving.collider->_proxy = static_cast<int>(j);
    } else if (j + 1 < _proxies.size() && _proxies[j + 1].lo[axis] < key) {
        const Proxy moving = _proxies[i];
        do {
            _proxies[j] = _proxies[j + 1];
            if (_proxies[j].collider) _proxies[j].collider->_proxy = static_cast<int>(j);
            ++j;
        } while (j + 1 < _proxies.size() && _proxies[j + 1].lo[axis] < key);
        _proxies[j] = moving;
        moving.collider->_proxy = static_cast<int>(j);
    }
}

void Physics::TestPair(const Proxy& a, const Proxy& b) {
    // One combined test keeps the common rejections free of branches.
    const bool candidate = (a.trigger | b.trigger) & (b.lo.x <= a.hi.x) & (b.hi.x >= a.lo.x) & (b.lo.y <= a.hi.y) &
                           (b.hi.y >= a.lo.y) & (b.lo.z <= a.hi.z) & (b.hi.z >= a.lo.z);
    if (!candidate) return;
    if (a.object == b.object || (a.body && a.body == b.body)) return;
    if (!(_layerMatrix[a.layer] & b.layerBit)) return;
    if (!a.collider->_shape.Overlaps(b.collider->_shape)) return;
    if (a.serial < b.serial) _current.push_back({a.collider, b.collider, a.serial, b.serial});
    else _current.push_back({b.collider, a.collider, b.serial, a.serial});
}

void Physics::FindOverlaps() {
    Sync();
    if (_retestAll)
        for (Proxy& p : _proxies)
            if (p.collider) MarkMoved(p);
    Maintain();
    const int axis = _axis;

    // Only the moved ones can be out of order. Each shift takes out one inversion, so the
    // rounds end; one is the rule.
    for (bool again = true; again;) {
        again = false;
        for (Collider* c : _moved) {
            const auto i = static_cast<std::size_t>(c->_proxy);
            Place(i);
            again = again || static_cast<std::size_t>(c->_proxy) != i;
        }
        if (_moved.size() < 2) break;
    }
    for (Collider* c : _moved) ProxyOf(*c).placed = true;

    // Pairs of which neither side changed keep last pass's answer; only pairs with a side that
    // moved are tested. Wide boxes are tested on their own, so that every other moved box looks
    // only at a short window around itself.
    _current.clear();
    for (const Pair& c : _contacts)
        if (!ProxyOf(*c.a).moved && !ProxyOf(*c.b).moved) _current.push_back(c);
    const std::size_t n = _proxies.size();
    const std::size_t kept = _current.size();
    const float wide = _wideLimit;
    _movedNarrow.clear();
    for (Collider* c : _moved)
        if (!ProxyOf(*c).wide) _movedNarrow.push_back(static_cast<std::size_t>(c->_proxy));
    for (std::size_t i : _movedNarrow) {
        const Proxy& m = _proxies[i];
        // After it: every box that starts within it.
        for (std::size_t j = i + 1; j < n && _proxies[j].lo[axis] <= m.hi[axis]; ++j)
            if (!_proxies[j].wide) TestPair(m, _proxies[j]);
        // Before it: boxes that still reach it; a narrow one starts at most `wide` earlier. Moved
        // ones found this pair from their side.
        for (std::size_t j = i; j-- > 0 && _proxies[j].lo[axis] >= m.lo[axis] - wide;) {
            const Proxy& b = _proxies[j];
            if (!b.wide && !b.moved && b.hi[axis] >= m.lo[axis]) TestPair(b, m);
        }
    }
    for (std::size_t w = 0; w < _wideList.size(); ++w) {
        const Proxy& a = ProxyOf(*_wideList[w]);
        if (a.moved) {
            for (std::size_t j = 0; j < n; ++j)
                if (!_proxies[j].wide) TestPair(a, _proxies[j]);
        } else {
            for (std::size_t j : _movedNarrow) TestPair(a, _proxies[j]);
        }
        for (std::size_t v = w + 1; v < _wideList.size(); ++v) {
            const Proxy& b = ProxyOf(*_wideList[v]);
            if (a.moved || b.moved) TestPair(a, b);
        }
    }
    _retestAll = false;
    for (Collider* c : _moved) ProxyOf(*c).moved = false;
    _moved.clear();
    // The kept pairs are in order already: sort the new ones and merge.
    const auto firstNew = _current.begin() + static_cast<std::ptrdiff_t>(kept);
    if (firstNew == _current.end()) return;
    std::sort(firstNew, _current.end());
    _merged.clear();
    std::merge(_current.begin(), firstNew, firstNew, _current.end(), std::back_inserter(_merged));
    _current.swap(_merged);
}

void Physics::Dispatch() {
    // Exits first, then enters, each in pair order (creation order of the colliders).
    _events.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _contacts.size() || j < _current.size()) {
        if (j == _current.size() || (i < _contacts.size() && _contacts[i] < _current[j])) {
            _events.push_back({_contacts[i].a, _contacts[i].b, false});
            ++i;
        } else if (i == _contacts.size() || _current[j] < _contacts[i]) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = j = 0;
    while (j < _current.size()) {
        if (i < _contacts.size() && _contacts[i] < _current[j]) {
            ++i;
        } else if (i < _contacts.size() && _contacts[i].SameKey(_current[j])) {
            ++i;
            ++j;
        } else {
            _events.push_back({_current[j].a, _current[j].b, true});
            ++j;
        }
    }
    _contacts.swap(_current);
    _current.clear();
    if (_events.empty()) return;

    FlagScope dispatching(_dispatching);
    for (std::size_t e = 0; e < _events.size(); ++e) {
        Deliver(e, true);
        Deliver(e, false);
    }
    _events.clear();
}

void Physics::Deliver(std::size_t eventIndex, bool toFirst) {
    const PendingEvent& event = _events[eventIndex];
    if (!event.a || !event.b) return;
    Collider* self = toFirst ? event.a : event.b;
    Collider* other = toFirst ? event.b : event.a;
    const bool enter = event.enter;
    const std::uint32_t bit = enter ? kHookVolumeEntered : kHookVolumeExited;
    const auto& components = self->GetObject().Components();
    const std::size_t count = components.size();
    // Every component of the object hears it, as engines do, enabled or not; components added by
    // a handler wait for the next event.
    for (std::size_t k = 0; k < count && k < components.size(); ++k) {
        // A handler may have deactivated either side: then nothing more is delivered.
        if (!_events[eventIndex].a || !_events[eventIndex].b) return;
        Component* c = components[k].get();
        if (!(c->Type().hooks & bit) || !c->Created() || c->IsDestroying()) continue;
        if (enter) World::Guard(c, "OnVolumeEntered", [&] { c->OnVolumeEntered(*other); });
        else World::Guard(c, "OnVolumeExited", [&] { c->OnVolumeExited(*other); });
    }
}

// --- raycasts --------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                           bool hitTriggers) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0) || !std::isfinite(len)) return std::nullopt;
    const Vec3 dir = direction / len;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    Vec3 bestNormal(0);
    Sync();
    for (Proxy& p : _proxies) {
        Collider* c = p.collider;
        if (!c) continue;
        if ((!hitTriggers && p.trigger) || !(mask & p.layerBit) || !RayMeetsBox(p, origin, dir, bestDistance)) continue;
        float distance = 0;
        Vec3 normal(0);
        if (!c->_shape.Raycast(origin, dir, bestDistance, distance, normal)) continue;
        if (best && distance == bestDistance && c->CreationSerial() > best->CreationSerial()) continue;
        best = c;
        bestDistance = distance;
        bestNormal = normal;
    }
    if (!best) return std::nullopt;
    RaycastHit hit;
    hit.collider = Ref<Collider>(best);
    hit.object = Ref<Object>(&best->GetObject());
    hit.point = origin + dir * bestDistance;
    hit.normal = bestNormal;
    hit.distance = bestDistance;
    return hit;
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits, float maxDistance,
                        int layerMask, bool hitTriggers) {
    hits.clear();
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0) || !std::isfinite(len)) return 0;
    const Vec3 dir = direction / len;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    Sync();
    for (Proxy& p : _proxies) {
        Collider* c = p.collider;
        if (!c) continue;
        if ((!hitTriggers && p.trigger) || !(mask & p.layerBit) || !RayMeetsBox(p, origin, dir, maxDistance)) continue;
        float distance = 0;
        Vec3 normal(0);
        if (!c->_shape.Raycast(origin, dir, maxDistance, distance, normal)) continue;
        RaycastHit hit;
        hit.collider = Ref<Collider>(c);
        hit.object = Ref<Object>(&c->GetObject());
        hit.point = origin + dir * distance;
        hit.normal = normal;
        hit.distance = distance;
        hits.push_back(std::move(hit));
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->CreationSerial() < b.collider->CreationSerial();
    });
    return static_cast<int>(hits.size());
}

}  // namespace engine
