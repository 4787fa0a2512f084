/*
 * Gives the shared path drag a fixed screen path and puts the hand on its first point; an empty
 * path leaves the hand unplaced.
 */
#include "game/tutorial/UiDragTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

UiDragTutorial::UiDragTutorial(std::vector<engine::Vec3> uiPath)
    : PathDragTutorial("UiDragTutorial", kSpeed, LetGo::FadingWhileReleasing), _uiPath(std::move(uiPath)) {
    if (TutorialHandBehaviour* hand = Hand(); hand && !_uiPath.empty()) hand->SetUiPosition(_uiPath.front());
}

}  // namespace Tavrin::Tutorial::Tutorials
