/*
 * Connects the UI system to the camera with two callbacks, one from a world point to the screen
 * and one from a screen point to a ray. Both look the camera up at each call, so a change of
 * camera takes effect without installing them again, and both return false when there is none.
 */
#include "app/common/WorldCanvasProjection.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UiSystem.h"

namespace app {

engine::Camera* ViewCamera(engine::World& world) {
    if (engine::Camera* main = engine::Camera::Main(world)) return main;
    auto* registry = world.FindSystem<engine::RenderRegistry>();
    if (!registry) return nullptr;
    for (engine::Camera* c : registry->Cameras())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void InstallWorldCanvasProjection(engine::World& world) {
    // The callbacks keep this bare pointer, so they must not be called once the world is gone.
    engine::World* w = &world;
    world.GetSystem<engine::UiSystem>().SetCameraProjection(
        [w](const engine::Vec3& at, engine::Vec2& screen) {
            engine::Camera* camera = ViewCamera(*w);
            if (!camera) return false;
            const engine::Vec3 p = camera->WorldToScreenPoint(at);
            // Behind the camera (or on its plane) a point has no place on the screen.
            if (!(p.z > camera->NearClipPlane()) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            screen = {p.x, p.y};
            return true;
        },
        [w](const engine::Vec2& screen, engine::Vec3& origin, engine::Vec3& direction) {
            engine::Camera* camera = ViewCamera(*w);
            if (!camera) return false;
            const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
            origin = ray.origin;
            direction = ray.direction;
            return true;
        });
}

}  // namespace app
