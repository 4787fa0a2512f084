#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/tutorial/PathDragTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

// Drags along the screen projection of a world path without end. Built from transforms, the
// path is projected afresh at the start of every cycle, so it follows them between cycles.
class WorldDragTutorial : public Abstract::PathDragTutorial {
public:
    static constexpr float kSpeed = 300.0f;  // screen pixels per second

    explicit WorldDragTutorial(const std::vector<engine::Vec3>& worldPath);
    explicit WorldDragTutorial(std::vector<engine::Ref<engine::Object>> worldPath);

    // Through the camera taken at construction; the zero vector without one.
    engine::Vec3 GetUiPosition(const engine::Vec3& worldPosition) const;
    engine::Vec3 GetUiPosition(const engine::Transform& transform) const { return GetUiPosition(transform.Position()); }
    const std::vector<engine::Vec3>& UiPath() const { return _uiPositionPath; }

protected:
    const std::vector<engine::Vec3>& ScreenPath() const override { return _uiPositionPath; }
    void BeforeCycle() override { Reproject(); }

private:
    void Reproject();

    std::vector<engine::Vec3> _uiPositionPath;
    std::optional<std::vector<engine::Ref<engine::Object>>> _worldPointPath;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace Tavrin::Tutorial::Tutorials
