/*
 * Makes copies of templates and of live objects, each in a world that is checked first. Every
 * public overload ends in one of two helpers: one builds from a template, trying its kept plan
 * before planning from its data, the other hands a live tree to the scene builder. Both settle the
 * target world through the same check, and a refusal there is logged and gives null.
 */
#include "engine/scene/Instantiate.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

namespace {

// The parent must be live and in the world; null world: the parent's.
World* TargetWorld(World* world, const std::string& source, Object* parent) {
    if (parent) {
        if (parent->IsDestroying()) {
            Log::Warning(fmt::format("{}: not instanced: the parent '{}' is being destroyed", source, parent->Name()));
            return nullptr;
        }
        // Reached with a world already set when the caller named one, or when copying a live
        // object, whose own world is passed in. A copy therefore can't be placed under a parent in
        // another world.
        if (world && &parent->GetWorld() != world) {
            Log::Error(fmt::format("{}: not instanced: the parent '{}' is in another world", source, parent->Name()));
            return nullptr;
        }
        world = &parent->GetWorld();
    }
    if (!world) {
        Log::Error(fmt::format("{}: not instanced: there is no world", source));
        return nullptr;
    }
    return world;
}

Object* Build(World* world, const Template& source, Object* parent, const std::optional<SceneBuilder::Pose>& pose) {
    world = TargetWorld(world, source.Source(), parent);
    if (!world) return nullptr;
    std::string error;
    // The kept plan saves planning the data again. An empty result is not final: it is logged as a
    // warning and the slower path below is tried.
    if (const SceneBuilder* kept = source.BuildPlan()) {
        auto roots = kept->BuildCopy(*world, parent, pose, error);
        if (!roots.empty()) return roots.front();
        // A component that can't be copied field by field is read from the data as before.
        Log::Warning(fmt::format("{}: built from the data: {}", source.Source(), error));
        // The same string is handed to the planner next, so the reason from the failed copy must
        // not linger in it.
        error.clear();
    }
    auto plan = SceneBuilder::Plan(source.Root(), true, source.Source(), "/root", &source.OutsideTargets(), error);
    if (!plan) {
        Log::Error(error);
        return nullptr;
    }
    auto roots = plan->Build(*world, parent, pose);
    return roots.empty() ? nullptr : roots.front();
}

// The world defaults to the original's, not the current one, so a copy without a parent stays
// beside its original.
Object* Copy(Object& original, Object* parent, const std::optional<SceneBuilder::Pose>& pose) {
    if (original.IsDestroying()) {
        Log::Warning(fmt::format("'{}' is being destroyed and was not copied", original.Name()));
        return nullptr;
    }
    World* world = TargetWorld(&original.GetWorld(), "copy of " + original.Name(), parent);
    if (!world) return nullptr;
    std::string error;
    Object* copy = SceneBuilder::CopyLive(original, parent, pose, error);
    if (!copy) Log::Error(error);
    return copy;
}

}  // namespace

// Without a parent the copy goes into the current world.
Object* Instantiate(const Template& source, Object* parent) {
    // With a parent the world is passed as null so that the parent's is taken, even when it
    // differs from the current world.
    return Build(parent ? nullptr : World::Current(), source, parent, std::nullopt);
}

Object* Instantiate(const Template& source, const Vec3& position, const Quat& rotation, Object* parent) {
    return Build(parent ? nullptr : World::Current(), source, parent, SceneBuilder::Pose{position, rotation});
}

Object* Instantiate(World& world, const Template& source, Object* parent) {
    return Build(&world, source, parent, std::nullopt);
}

Object* Instantiate(Object& original, Object* parent) { return Copy(original, parent, std::nullopt); }

Object* Instantiate(Object& original, const Vec3& position, const Quat& rotation, Object* parent) {
    return Copy(original, parent, SceneBuilder::Pose{position, rotation});
}

}  // namespace engine
