#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials {

// Drags along a path of screen positions without end: press at the first point, travel the path
// at an even speed, let go while fading out, start over.
class UiDragTutorial : public Abstract::TutorialBase {
public:
    static constexpr const char* DragRoutineKey = "DragRoutine";
    static constexpr float kSpeed = 200.0f;  // screen pixels per second

    explicit UiDragTutorial(std::vector<engine::Vec3> uiPath);
    const std::vector<engine::Vec3>& Path() const { return _uiPath; }

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    static engine::Routine DragRoutine(std::weak_ptr<UiDragTutorial> weak);
    // False when there is nothing to drag with: the gesture ends.
    bool RunCycle(const std::shared_ptr<bool>& released);

    std::vector<engine::Vec3> _uiPath;
};

}  // namespace Tavrin::Tutorial::Tutorials
