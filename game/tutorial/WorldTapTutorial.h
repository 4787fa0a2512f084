#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/tutorial/TapTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

// Taps on the screen projection of a world position, following it as the camera moves.
class WorldTapTutorial : public Abstract::TapTutorial {
public:
    explicit WorldTapTutorial(const engine::Vec3& worldTapPos);
    // The transform's position at construction.
    explicit WorldTapTutorial(const engine::Transform& worldTapPoint);
    explicit WorldTapTutorial(TutorialHandBehaviour& hand);
};

}  // namespace Tavrin::Tutorial::Tutorials
