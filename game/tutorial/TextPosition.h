/*
 * Defines the bubble slots with fixed numbers and the name table through which the engine's
 * archive code can look them up.
 */
#pragma once

#include <span>

#include "engine/scene/Archive.h"

namespace Tavrin::Tutorial {

// The bubble slots around the pointing hand.
enum class TextPosition : int { Top = 0, Down = 1, Right = 2, Left = 3 };

// A new slot needs an entry here as well.
inline constexpr engine::EnumName<TextPosition> kTextPositionNames[] = {
    {TextPosition::Top, "Top"}, {TextPosition::Down, "Down"}, {TextPosition::Right, "Right"}, {TextPosition::Left, "Left"}};
// The argument's value is ignored; its type picks the overload.
constexpr std::span<const engine::EnumName<TextPosition>> EnumNames(TextPosition) { return kTextPositionNames; }

}  // namespace Tavrin::Tutorial
