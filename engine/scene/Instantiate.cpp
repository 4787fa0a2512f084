#include "engine/scene/Instantiate.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

namespace {

Object* Build(World* world, const Template& source, Object* parent, const std::optional<SceneBuilder::Pose>& pose) {
    if (parent) {
        if (parent->IsDestroying()) {
            Log::Warning(fmt::format("{}: not instanced: the parent '{}' is being destroyed", source.Source(), parent->Name()));
            return nullptr;
        }
        if (world && &parent->GetWorld() != world) {
            Log::Error(fmt::format("{}: not instanced: the parent '{}' is in another world", source.Source(), parent->Name()));
            return nullptr;
        }
        world = &parent->GetWorld();
    }
    if (!world) {
        Log::Error(fmt::format("{}: not instanced: there is no world", source.Source()));
        return nullptr;
    }
    std::string error;
    auto plan = SceneBuilder::Plan(source.Root(), true, source.Source(), "/root", &source.OutsideTargets(), error);
    if (!plan) {
        Log::Error(error);
        return nullptr;
    }
    auto roots = plan->Build(*world, parent, pose);
    return roots.empty() ? nullptr : roots.front();
}

Object* Copy(Object& original, Object* parent, const std::optional<SceneBuilder::Pose>& pose) {
    if (original.IsDestroying()) {
        Log::Warning(fmt::format("'{}' is being destroyed and was not copied", original.Name()));
        return nullptr;
    }
    std::string error;
    auto t = Template::FromObject(original, error, true);
    if (!t) {
        Log::Error(error);
        return nullptr;
    }
    return Build(&original.GetWorld(), *t, parent, pose);
}

}  // namespace

// Without a parent the copy goes into the current world.
Object* Instantiate(const Template& source, Object* parent) {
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
