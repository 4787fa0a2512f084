/*
 * Drives the animators, then the aim constraints, with each call inside its own guard, and looks
 * up controllers by name with a loader as fallback. Components enter and leave the lists
 * themselves; the lists hold raw pointers, so a component must be removed before it dies.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"

namespace engine {

void AnimationSystem::OnPhase(FramePhase) {
    const Time& time = GetWorld().GetTime();
    _stepping = true;
    const std::size_t count = _animators.size();  // those added by events start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = _animators[i];
        if (!a) continue;
        World::Guard(a, "animator", [&] { a->Advance(a->UsesRealTime() ? time.RealDeltaTime() : time.DeltaTime()); });
    }
    // Counted after the animators ran, so a constraint added by one of their events is still
    // applied in this phase.
    const std::size_t constraints = _constraints.size();
    for (std::size_t i = 0; i < constraints; ++i) {
        AimConstraint* c = _constraints[i];
        if (!c) continue;
        World::Guard(c, "aim constraint", [&] { c->Apply(); });
    }
    _stepping = false;
    std::erase(_animators, nullptr);
    std::erase(_constraints, nullptr);
}

namespace {

template <class T>
void AddTo(std::vector<T*>& list, T* item) {
    // Adding twice keeps one entry, so an item isn't stepped twice in a phase.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Erasing would shift the rest: in [A, B, C], A removing itself at index 0 would move B there
    // and the loop would go on to C.
    if (stepping) *it = nullptr;
    else list.erase(it);
}

}  // namespace

void AnimationSystem::Add(Animator* animator) { AddTo(_animators, animator); }
void AnimationSystem::Remove(Animator* animator) { RemoveFrom(_animators, animator, _stepping); }
void AnimationSystem::Add(AimConstraint* constraint) { AddTo(_constraints, constraint); }
void AnimationSystem::Remove(AimConstraint* constraint) { RemoveFrom(_constraints, constraint, _stepping); }

void AnimationSystem::RegisterController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return;
    std::string name = controller->name;
    // A repeated name replaces the stored controller; animators holding the old one keep it alive.
    _controllers[std::move(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimationSystem::FindController(std::string_view name) {
    if (auto it = _controllers.find(std::string(name)); it != _controllers.end()) return it->second;
    if (!_loader) return nullptr;
    std::shared_ptr<const AnimatorController> loaded;
    World::Guard(nullptr, "animator controller loader", [&] { loaded = _loader(name); });
    // Failures aren't stored, so the next lookup asks the loader again.
    if (loaded) _controllers[std::string(name)] = loaded;
    return loaded;
}

}  // namespace engine
