#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/PointToTargetTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

// Points at a UI element, tracking it every frame, or at a fixed screen position.
class PointToUiTargetTutorial : public Abstract::PointToTargetTutorial {
public:
    explicit PointToUiTargetTutorial(engine::RectTransform& uiTargetPoint);
    explicit PointToUiTargetTutorial(const engine::Vec3& uiTargetPosition);
};

}  // namespace Tavrin::Tutorial::Tutorials
