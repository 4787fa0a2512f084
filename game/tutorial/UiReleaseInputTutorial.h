#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/tutorial/ReleaseInputTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

class UiReleaseInputTutorial : public Abstract::ReleaseInputTutorial {
public:
    explicit UiReleaseInputTutorial(const engine::Vec3& uiTapPos);
    // At the element's position, turned to its rotation; the hand does not follow it.
    explicit UiReleaseInputTutorial(engine::Transform& uiTapPoint);
    explicit UiReleaseInputTutorial(TutorialHandBehaviour& hand);
};

}  // namespace Tavrin::Tutorial::Tutorials
