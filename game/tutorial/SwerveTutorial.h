#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials {

// The steering gesture: press at the midpoint, travel to the left point, then swing between the
// left and right points without end.
class SwerveTutorial : public Abstract::TutorialBase {
public:
    static constexpr float kSpeed = 200.0f;  // screen pixels per second

    SwerveTutorial(const engine::Vec3& leftPoint, const engine::Vec3& rightPoint);

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    void Swerve();

    engine::Vec3 _leftPoint;
    engine::Vec3 _rightPoint;
    engine::Vec3 _center;
    engine::Tween _tweener;
};

}  // namespace Tavrin::Tutorial::Tutorials
