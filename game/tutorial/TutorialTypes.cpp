/*
 * Enters the tutorial's types in the engine's two registries, so it has to run before scene data
 * that names them is read. Components go into ComponentRegistry by their type alone. Steps and
 * sequences go into RecordKinds as pairs of an abstract base and one concrete kind of it.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RecordKinds.h"
#include "game/tutorial/BackgroundBlacken.h"
#include "game/tutorial/InputBlocker.h"
#include "game/tutorial/MoveWithJoystickSequence.h"
#include "game/tutorial/MoveWithJoystickStep.h"
#include "game/tutorial/MultiStepTutorial.h"
#include "game/tutorial/SwerveSequence.h"
#include "game/tutorial/SwerveStep.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialResources.h"
#include "game/tutorial/TutorialStepController.h"
#include "game/tutorial/TutorialTextBehaviour.h"

void RegisterTutorialTypes() {
    using engine::ComponentRegistry;
    using engine::RecordKinds;
    using namespace Tavrin::Tutorial;
    using namespace Tavrin::Tutorial::StepSystem;
    ComponentRegistry::Register<TutorialTextBehaviour>();
    ComponentRegistry::Register<TutorialHandBehaviour>();
    ComponentRegistry::Register<TutorialResources>();
    ComponentRegistry::Register<TutorialStepController>();
    ComponentRegistry::Register<InputBlocker>();
    ComponentRegistry::Register<BackgroundBlacken>();

    using Steps::Abstract::TutorialStep;
    // The first type is the base a kind is registered under, the second the class itself. Deriving
    // from TutorialStep registers nothing, so a new step class needs its own line here.
    RecordKinds::Register<TutorialStep, Steps::MoveWithJoystickStep>();
    RecordKinds::Register<TutorialStep, Steps::SwerveStep>();
    RecordKinds::Register<TutorialStep, Steps::Abstract::MultiStepTutorial>();
    using Sequences::Abstract::TutorialSequence;
    // Sequences follow the same rule under a base of their own, apart from the steps.
    RecordKinds::Register<TutorialSequence, Sequences::MoveWithJoystickSequence>();
    RecordKinds::Register<TutorialSequence, Sequences::SwerveSequence>();
}
