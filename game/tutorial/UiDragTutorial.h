#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/tutorial/PathDragTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

// Drags along a path of screen positions without end: press at the first point, travel the path
// at an even speed, let go while fading out, start over.
class UiDragTutorial : public Abstract::PathDragTutorial {
public:
    static constexpr float kSpeed = 200.0f;  // screen pixels per second

    explicit UiDragTutorial(std::vector<engine::Vec3> uiPath);
    const std::vector<engine::Vec3>& Path() const { return _uiPath; }

protected:
    const std::vector<engine::Vec3>& ScreenPath() const override { return _uiPath; }

private:
    std::vector<engine::Vec3> _uiPath;
};

}  // namespace Tavrin::Tutorial::Tutorials
