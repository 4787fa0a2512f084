#pragma once

namespace Tavrin::Testing {

// The tag of the character's object; test volumes and the fill zone react to it alone.
inline constexpr const char* kPlayerTag = "Player";

}  // namespace Tavrin::Testing
