#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/tutorial/PointToTargetTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

// Points at the screen projection of a world position.
class PointToWorldTargetTutorial : public Abstract::PointToTargetTutorial {
public:
    explicit PointToWorldTargetTutorial(const engine::Transform& worldTargetPoint);
    explicit PointToWorldTargetTutorial(const engine::Vec3& worldTargetPosition);
};

}  // namespace Tavrin::Tutorial::Tutorials
