/*
 * Asks the tutorial controller, when there is one, for the swipe kind.
 */
#include "game/testing/Test.h"

#include "game/testing/TutorialController.h"

void Test::OnFirstFrame() {
    if (TutorialController* controller = TutorialController::instance())
        controller->Play(TutorialType::Swipe, nullptr, "", 1.0f);
}
