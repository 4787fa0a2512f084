/*
 * Registers the concrete component types of the test tools and side prototypes with the engine's
 * component registry, one template call for each type. Another type is added with its include and
 * its own Register line.
 */
#include "game/testing/TestingTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/testing/DragTutorial.h"
#include "game/testing/EndLevelTrigger.h"
#include "game/testing/HoldTutorial.h"
#include "game/testing/OpenLeaderboardPopupTrigger.h"
#include "game/testing/OpenTestPopupTrigger.h"
#include "game/testing/ProgressBarViewBase.h"
#include "game/testing/SimpleAnimationController.h"
#include "game/testing/SimpleMovementController.h"
#include "game/testing/SwerveTutorialTrigger.h"
#include "game/testing/Test.h"
#include "game/testing/TestPopup.h"
#include "game/testing/TutorialController.h"
#include "game/testing/WerewolfHumanAnimations.h"

void RegisterTestingTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Tavrin::Testing::Scripts::EndLevelTrigger>();
    ComponentRegistry::Register<Tavrin::Testing::Scripts::OpenLeaderboardPopupTrigger>();
    ComponentRegistry::Register<Tavrin::Testing::Scripts::OpenTestPopupTrigger>();
    ComponentRegistry::Register<Tavrin::Testing::Scripts::SwerveTutorialTrigger>();
    // TestPopup adds no behaviour to PopupView, but it is a type of its own and so has its own
    // entry.
    ComponentRegistry::Register<Tavrin::Testing::TestPopup>();
    ComponentRegistry::Register<WerewolfHumanAnimations>();
    ComponentRegistry::Register<SimpleMovementController>();
    ComponentRegistry::Register<SimpleAnimationController>();
    ComponentRegistry::Register<ProgressBarViewBase>();
    // The older controller from the global namespace, not Tavrin::Tutorial::TutorialController.
    ComponentRegistry::Register<TutorialController>();
    // The kinds are registered as concrete classes; their base Tutorial has a protected
    // constructor and is not listed.
    ComponentRegistry::Register<DragTutorial>();
    ComponentRegistry::Register<HoldTutorial>();
    ComponentRegistry::Register<Test>();
}
