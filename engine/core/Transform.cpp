/*
 * Computes world poses from local ones by walking up the parent chain, and keeps the hierarchy and
 * its watcher counts in step. World setters turn their input into the parent's space and store
 * only local values; each store stamps the transform from one shared rising clock, and the cached
 * matrices compare stamps to tell whether they still hold. A changed transform with watchers on or
 * below it queues itself with the World. SetParent lets World::DetachFromParent do the unlinking,
 * then links, restores the pose and notifies, in that order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {

// The list is linked through the component itself, so a component can sit in one watcher list at a
// time. Every transform from here to the root counts the newcomer, which lets Touch tell with one
// test whether a change matters to a watcher.
void Transform::AddPoseWatcher(Component& watcher) {
    watcher._nextPoseWatcher = _watchers;
    _watchers = &watcher;
    for (Object* o = _owner; o; o = o->_transform._parent) {
        ++o->_transform._watchedBelow;
        // A quiet axis holds for a sole watcher on that transform; a new one here or below may
        // care about the turn, so full reporting returns.
        o->_transform._quietTurns = -1;
    }
}

void Transform::RemovePoseWatcher(Component& watcher) {
    for (Component** link = &_watchers; *link; link = &(*link)->_nextPoseWatcher) {
        if (*link != &watcher) continue;
        *link = watcher._nextPoseWatcher;
        watcher._nextPoseWatcher = nullptr;
        for (Object* o = _owner; o; o = o->_transform._parent) {
            --o->_transform._watchedBelow;
            o->_transform._quietTurns = -1;
        }
        return;
    }
}

Component* Transform::NextPoseWatcher(const Component& watcher) { return watcher._nextPoseWatcher; }

void Transform::ReportPose() {
    // However often a transform moves, the flag keeps it in the queue once; World::TakePoseReports
    // clears it.
    if (_poseReported) return;
    _poseReported = true;
    _owner->GetWorld()._poseReports.push_back(this);
}

// With 3 watchers in this subtree, each ancestor on the `from` side loses 3 and each on the `to`
// side gains 3. DetachFromParent takes the count off the old chain, SetParent adds it to the new
// one.
void Transform::MoveWatchCount(Object* from, Object* to) {
    if (!_watchedBelow) return;
    for (Object* o = from; o; o = o->_transform._parent) {
        o->_transform._watchedBelow -= _watchedBelow;
        o->_transform._quietTurns = -1;
    }
    for (Object* o = to; o; o = o->_transform._parent) {
        o->_transform._watchedBelow += _watchedBelow;
        o->_transform._quietTurns = -1;
    }
}

bool Transform::ParentPoseChangedSince(std::uint64_t since) const {
    for (const Object* p = _parent; p; p = p->_transform._parent)
        if (p->_transform._poseStamp > since) return true;
    return false;
}

Mat4 Transform::LocalMatrix() const {
    // The kept stamp starts with all bits set while _poseStamp starts at 0, so the first call
    // builds the matrix.
    if (_localMatrixStamp == _poseStamp) return _localMatrix;
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    m = glm::scale(m, _localScale);
    _localMatrix = m;
    _localMatrixStamp = _poseStamp;
    return m;
}

Mat4 Transform::LocalToWorldMatrix() const {
    // Many children ask for one parent's matrix (Position) in a frame; the products are the same
    // ones in the same order whenever they are made, so a kept one is the same to the bit.
    if (_worldMatrixBuilt && !PoseChangedSince(_worldMatrixClock)) return _worldMatrix;
    Mat4 m = LocalMatrix();
    // Each parent goes on the left, so a point passes through this object's matrix first and the
    // root's last.
    for (const Object* p = _parent; p; p = p->_transform._parent) m = p->_transform.LocalMatrix() * m;
    _worldMatrix = m;
    // A later change gets a stamp above this value, since Touch raises the clock before it stamps;
    // that is what PoseChangedSince looks for.
    _worldMatrixClock = s_poseClock;
    _worldMatrixBuilt = true;
    return m;
}

Mat4 Transform::WorldToLocalMatrix() const {
    // Kept as the matrix it inverts is: children placed in a still parent (bullets, effects) ask
    // for it every frame.
    if (_inverseMatrixBuilt && !PoseChangedSince(_inverseMatrixClock)) return _inverseMatrix;
    _inverseMatrix = glm::inverse(LocalToWorldMatrix());
    _inverseMatrixClock = s_poseClock;
    _inverseMatrixBuilt = true;
    return _inverseMatrix;
}

Vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    return Vec3(_parent->_transform.LocalToWorldMatrix() * Vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const Vec3& p) {
    if (!_parent) {
        _localPosition = p;
        Touch();
        return;
    }
    _localPosition = Vec3(_parent->_transform.WorldToLocalMatrix() * Vec4(p, 1.0f));
    Touch();
}

Quat Transform::Rotation() const {
    Quat q = _localRotation;
    for (const Object* p = _parent; p; p = p->_transform._parent) q = p->_transform._localRotation * q;
    return q;
}

void Transform::SetRotation(const Quat& q) {
    if (!_parent) {
        SetLocalRotation(q);
        return;
    }
    // Solves parent * local = q for local.
    SetLocalRotation(glm::inverse(_parent->_transform.Rotation()) * q);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (const Object* p = _parent; p; p = p->_transform._parent) s *= p->_transform._localScale;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    // A Self move turns delta by the world rotation but does not scale it: (0, 0, 1) moves one
    // world unit even under a scale of 2.
    if (relativeTo == Space::Self) SetPosition(Position() + Rotation() * delta);
    else SetPosition(Position() + delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat r = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * r);
    else SetRotation(r * Rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    const Quat r = math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * r);
    else SetRotation(r * Rotation());
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - Position();
    // A target within a millionth of a unit (1e-12 is that distance squared) gives no direction to
    // face, so the rotation stays.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::Parent() const { return _parent ? &_parent->_transform : nullptr; }

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    SetParent(parent ? &parent->GetObject() : nullptr, keepWorldPose);
}

void Transform::SetParent(Object* parent, bool keepWorldPose) {
    if (parent == _parent || _owner->_destroyed) return;
    if (parent && parent->_destroyed) {
        Log::Warning(fmt::format("'{}' cannot become a child of '{}', which is destroyed", _owner->Name(), parent->Name()));
        return;
    }
    if (parent == _owner || (parent && parent->_transform.IsChildOf(*this))) {
        Log::Warning(fmt::format("'{}' cannot become a child of its own descendant '{}'", _owner->Name(), parent->Name()));
        return;
    }
    World& world = _owner->GetWorld();
    const bool wasActive = _owner->ActiveInHierarchy();
    // Taken before the detach, which clears _parent and so changes what these three return.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    world.DetachFromParent(_owner);
    _parent = parent;
    MoveWatchCount(nullptr, parent);
    Touch();
    if (parent) {
        parent->_transform._children.push_back(_owner);
        // Under a parent the object takes the parent's scene; at the root it keeps its own unless
        // that is 0.
        _owner->_sceneId = parent->SceneId();
    } else {
        world._roots.push_back(_owner);
        if (_owner->_sceneId == 0) _owner->_sceneId = world.ActiveSceneId();
    }
    _owner->RefreshActiveInHierarchy();

    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->_transform.LossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's
        // scale is 0 nothing can be divided out, and the local scale becomes 0.
        _localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
        Touch();
    }

    const bool nowActive = _owner->ActiveInHierarchy();
    // Comes last, so that hooks run by the change see the new parent and the final pose.
    if (wasActive != nowActive) world.OnActiveChanged(_owner, nowActive);
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &_children[static_cast<std::size_t>(index)]->_transform;
}

namespace {
std::vector<Object*>& SiblingsOf(Object* o, World& world) {
    Object* parent = o->GetTransform().ParentObject();
    return parent ? const_cast<std::vector<Object*>&>(parent->GetTransform().Children()) : const_cast<std::vector<Object*>&>(world.Roots());
}
}  // namespace

int Transform::SiblingIndex() const {
    auto& list = SiblingsOf(_owner, _owner->GetWorld());
    auto it = std::find(list.begin(), list.end(), _owner);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingsOf(_owner, _owner->GetWorld());
    auto it = std::find(list.begin(), list.end(), _owner);
    if (it == list.end()) return;
    list.erase(it);
    // The object is already out of the list, so the size is the last place it can take: with 4
    // siblings, 3 are left and an index of 4 becomes 3. SetAsLastSibling counts on this.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, _owner);
}

void Transform::SetAsLastSibling() {
    auto& list = SiblingsOf(_owner, _owner->GetWorld());
    SetSiblingIndex(static_cast<int>(list.size()));
}

Transform& Transform::Root() {
    Object* o = _owner;
    while (o->_transform._parent) o = o->_transform._parent;
    return o->_transform;
}

// The walk starts at this object, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Object* o = _owner; o; o = o->_transform._parent)
        if (&o->_transform == &ancestor) return true;
    return false;
}

// Takes the first matching child at each level and does not go back: of two children named Body,
// only the first is searched for Hand. An empty path gives this transform. Inactive children are
// found, those being destroyed are passed over.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Object* child : current->_children) {
            if (child->Name() == part && !child->IsDestroying()) {
                next = &child->_transform;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
