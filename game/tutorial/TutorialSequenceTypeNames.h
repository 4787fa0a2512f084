/*
 * Maps sequence ids to their names, for scene data and for log lines.
 */
#pragma once

#include <span>

#include "engine/scene/Archive.h"
#include "game/tutorial/TutorialSaveData.h"

namespace Tavrin::Tutorial::StepSystem::Data {

// Scene data may name a sequence's id.
inline constexpr engine::EnumName<TutorialSequenceType> kTutorialSequenceTypeNames[] = {
    {TutorialSequenceType::Invalid, "Invalid"},
    {TutorialSequenceType::MoveWithJoystickSequence, "MoveWithJoystickSequence"},
    {TutorialSequenceType::SwerveSequence, "SwerveSequence"}};
// The argument's value is ignored; its type selects this overload, and lets unqualified calls from
// other namespaces find it. The span stays valid because the array has static storage.
constexpr std::span<const engine::EnumName<TutorialSequenceType>> EnumNames(TutorialSequenceType) {
    return kTutorialSequenceTypeNames;
}

}  // namespace Tavrin::Tutorial::StepSystem::Data
