#pragma once

#include <span>

#include "engine/scene/Archive.h"

// The kinds of the older hand tutorial; scene data decides which component plays each.
enum class TutorialType : int { Tap = 0, Drag = 1, Hold = 2, Swipe = 3 };

inline constexpr engine::EnumName<TutorialType> kTutorialTypeNames[] = {
    {TutorialType::Tap, "Tap"}, {TutorialType::Drag, "Drag"}, {TutorialType::Hold, "Hold"}, {TutorialType::Swipe, "Swipe"}};
constexpr std::span<const engine::EnumName<TutorialType>> EnumNames(TutorialType) { return kTutorialTypeNames; }
