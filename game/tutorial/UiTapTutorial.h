#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/tutorial/TapTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

// Taps on a screen position.
class UiTapTutorial : public Abstract::TapTutorial {
public:
    explicit UiTapTutorial(const engine::Vec3& uiTapPos);
    // At the element's position, turned to its rotation; the hand does not follow it.
    explicit UiTapTutorial(engine::Transform& uiTapPoint);
    explicit UiTapTutorial(TutorialHandBehaviour& hand);
};

}  // namespace Tavrin::Tutorial::Tutorials
