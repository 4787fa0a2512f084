#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// The drag both drag tutorials show, without end and without pause: press at the first point of a
// screen path, travel it at an even speed in real time, let go, start over.
class PathDragTutorial : public TutorialBase {
public:
    static constexpr const char* DragRoutineKey = "DragRoutine";

protected:
    // How the hand lets go at the end of the path.
    enum class LetGo {
        // Fades out while it releases; the next cycle's instant show cuts the fade short.
        FadingWhileReleasing,
        // Releases, then vanishes at once.
        VanishingAfterRelease,
    };

    PathDragTutorial(const char* kind, float speed, LetGo letGo) : _kind(kind), _speed(speed), _letGo(letGo) {}

    // The screen path the next cycle travels.
    virtual const std::vector<engine::Vec3>& ScreenPath() const = 0;
    // Runs as each cycle starts, before the path is read.
    virtual void BeforeCycle() {}

    void OnPlay() override;
    void OnStop() override;

private:
    static engine::Routine DragRoutine(std::weak_ptr<PathDragTutorial> weak);
    // False when there is nothing to drag with: the gesture ends.
    bool RunCycle(const std::shared_ptr<bool>& released);

    const char* _kind;
    float _speed;  // screen pixels per second
    LetGo _letGo;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
