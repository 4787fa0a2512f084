#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Component;

enum class Space { Self, World };

// The pose and place in the hierarchy of one object. It lives inside its object; a tween or a
// handle that targets "the transform" targets this, not the object.
class Transform {
public:
    explicit Transform(Object& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *_owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) {
        _localPosition = p;
        Touch();
    }
    Quat LocalRotation() const { return _localRotation; }
    // Normalised on the way in; inline, since tweens and spins set one every frame.
    void SetLocalRotation(const Quat& q) {
        const float len = glm::length(q);
        _localRotation = len > 1e-12f ? q / len : math::Identity();
        TouchTurn();
    }
    Vec3 LocalEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) {
        _localScale = s;
        Touch();
    }

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    // World scale as a vector; exact for unrotated hierarchies, as engines report it.
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;

    Vec3 Forward() const { return Rotation() * math::Forward(); }
    Vec3 Right() const { return Rotation() * math::Right(); }
    Vec3 Up() const { return Rotation() * math::Up(); }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::Up());
    void LookAt(const Transform& target, const Vec3& worldUp = math::Up()) { LookAt(target.Position(), worldUp); }

    // Hierarchy. Re-parenting keeps the world pose unless told otherwise; a parent inside the
    // object's own subtree is refused with a warning.
    Transform* Parent() const;
    Object* ParentObject() const { return _parent; }
    void SetParent(Transform* parent, bool keepWorldPose = true);
    void SetParent(Object* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const;
    const std::vector<Object*>& Children() const { return _children; }
    // Room for `count` children, for a parent that takes objects during play (effects, queues).
    void ReserveChildren(int count) { _children.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by name path ("Body/Hand"); null when there is none.
    Transform* Find(std::string_view path) const;

    // Change tracking for whoever caches world poses: every change of a local value or of the
    // parent stamps the transform with a new value of one rising clock. The world pose is as it
    // was at clock value `since` when no transform up the parent chain carries a later stamp.
    static std::uint64_t PoseClock() { return s_poseClock; }
    bool PoseChangedSince(std::uint64_t since) const {
        if (_poseStamp > since) return true;
        return _parent && ParentPoseChangedSince(since);
    }
    // The same, leaving out turns of this transform's own local rotation: whether the world
    // position and scale (and the parents' rotations) may differ from those at `since`.
    bool PlaceChangedSince(std::uint64_t since) const {
        if (_placeStamp > since) return true;
        return _parent && ParentPoseChangedSince(since);
    }

    // Pose watchers: components that keep a copy of their object's world pose (colliders) list
    // themselves here, so that nobody has to poll every transform every frame. A change of a
    // watched transform, or of any transform above one, is reported to the world once until the
    // reports are taken (World::TakePoseReports); whoever takes them walks down the watched
    // branches (WatchedBelow) to the watchers. A layer change of a watched object is reported too.
    void AddPoseWatcher(Component& watcher);
    void RemovePoseWatcher(Component& watcher);
    Component* FirstPoseWatcher() const { return _watchers; }
    static Component* NextPoseWatcher(const Component& watcher);
    // Watchers on this transform and on all below it.
    std::uint32_t WatchedBelow() const { return _watchedBelow; }
    // The only watcher, on this transform itself, may say that a turn of the local rotation
    // about one axis (math::TurnsAbout) changes nothing it keeps: such turns go unreported until
    // a watcher comes or goes here or below, or it says otherwise. -1: every change is reported.
    void SetQuietTurns(int axis) { _quietTurns = static_cast<std::int8_t>(axis); }

private:
    friend class Object;
    friend class World;

    Object* _owner;
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    std::uint64_t _poseStamp = 0;
    std::uint64_t _placeStamp = 0;  // as _poseStamp, but not moved by a turn of the local rotation
    // The local and local-to-world matrices as last built, each exactly as LocalMatrix and
    // LocalToWorldMatrix build them; kept while nothing they were built from has changed.
    mutable Mat4 _localMatrix{1.0f};
    mutable Mat4 _worldMatrix{1.0f};
    mutable std::uint64_t _localMatrixStamp = ~std::uint64_t{0};  // the _poseStamp it was built at
    mutable std::uint64_t _worldMatrixClock = 0;                  // the pose clock it was built at
    mutable bool _worldMatrixBuilt = false;
    mutable bool _inverseMatrixBuilt = false;
    mutable Mat4 _inverseMatrix{1.0f};            // glm::inverse of the local-to-world matrix
    mutable std::uint64_t _inverseMatrixClock = 0;  // the pose clock it was built at
    Component* _watchers = nullptr;  // linked through the components themselves
    std::uint32_t _watchedBelow = 0;
    std::int8_t _quietTurns = -1;
    bool _poseReported = false;

    void Touch() {
        _poseStamp = _placeStamp = ++s_poseClock;
        if (_watchedBelow) ReportPose();
    }
    void TouchTurn() {
        _poseStamp = ++s_poseClock;
        if (_watchedBelow && !(_quietTurns >= 0 && math::TurnsAbout(_localRotation, _quietTurns))) ReportPose();
    }
    void ReportPose();
    // Moves this subtree's watcher count between two parent chains (either may be null).
    void MoveWatchCount(Object* from, Object* to);
    bool ParentPoseChangedSince(std::uint64_t since) const;
    static inline std::uint64_t s_poseClock = 0;
};

}  // namespace engine
