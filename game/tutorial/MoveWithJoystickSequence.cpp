/*
 * Binds the sequence to the level-started event, so that each level start calls Start.
 */
#include "game/tutorial/MoveWithJoystickSequence.h"

#include "game/shell/LevelBehaviour.h"

namespace Tavrin::Tutorial::StepSystem::Sequences {

// The event is static and would otherwise go on calling a destroyed sequence.
MoveWithJoystickSequence::~MoveWithJoystickSequence() {
    if (_listening) LevelBehaviour::Started.Remove(&MoveWithJoystickSequence::OnLevelStarted, this);
}

// The subscription stays for the life of the sequence.
void MoveWithJoystickSequence::OnInitialize(TutorialSequenceData& /*data*/) {
    // Initializing again must not add a second handler, which would call Start twice per level.
    if (_listening) return;
    LevelBehaviour::Started.Add(&MoveWithJoystickSequence::OnLevelStarted, this);
    _listening = true;
}

void MoveWithJoystickSequence::OnLevelStarted() { Start(); }

}  // namespace Tavrin::Tutorial::StepSystem::Sequences
