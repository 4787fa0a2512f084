/*
 * Turns a world path into the screen path that the shared path drag travels. Fixed positions are
 * projected once, in the constructor; objects are kept and projected again before each cycle. Both
 * go through the camera that was the main one at construction.
 */
#include "game/tutorial/WorldDragTutorial.h"

#include "engine/core/World.h"

namespace Tavrin::Tutorial::Tutorials {

namespace {
engine::Camera* MainCamera() {
    engine::World* world = engine::World::Current();
    return world ? engine::Camera::Main(*world) : nullptr;
}
}  // namespace

WorldDragTutorial::WorldDragTutorial(const std::vector<engine::Vec3>& worldPath)
    : PathDragTutorial("WorldDragTutorial", kSpeed, LetGo::VanishingAfterRelease), _camera(MainCamera()) {
    if (worldPath.empty()) return;
    if (TutorialHandBehaviour* hand = Hand()) hand->SetWorldPosition(worldPath.front());
    _uiPositionPath.reserve(worldPath.size());
    for (const engine::Vec3& p : worldPath) _uiPositionPath.push_back(GetUiPosition(p));
}

WorldDragTutorial::WorldDragTutorial(std::vector<engine::Ref<engine::Object>> worldPath)
    : PathDragTutorial("WorldDragTutorial", kSpeed, LetGo::VanishingAfterRelease),
      _worldPointPath(std::move(worldPath)),
      _camera(MainCamera()) {
    if (_worldPointPath->empty()) return;
    if (engine::Object* first = _worldPointPath->front().Get())
        if (TutorialHandBehaviour* hand = Hand()) hand->SetWorldPosition(first->GetTransform().Position());
    // Fills the screen path at once, so UiPath has its points before the first cycle begins.
    Reproject();
}

engine::Vec3 WorldDragTutorial::GetUiPosition(const engine::Vec3& worldPosition) const {
    engine::Camera* camera = _camera.Get();
    if (!camera) return engine::Vec3(0);
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    // The depth is dropped, so the path lies flat: a screen point of (120, 340, 8) becomes (120,
    // 340, 0).
    return {screen.x, screen.y, 0};
}

void WorldDragTutorial::Reproject() {
    // BeforeCycle calls this for both kinds of path. With fixed positions there are no objects,
    // and returning here keeps the constructor's projection.
    if (!_worldPointPath) return;
    _uiPositionPath.resize(_worldPointPath->size());
    for (std::size_t i = 0; i < _worldPointPath->size(); ++i) {
        engine::Object* point = (*_worldPointPath)[i].Get();
        // A point that is gone sends its leg to the screen origin.
        _uiPositionPath[i] = point ? GetUiPosition(point->GetTransform()) : engine::Vec3(0);
    }
}

}  // namespace Tavrin::Tutorial::Tutorials
