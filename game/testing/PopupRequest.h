#pragma once

#include <string>

namespace engine {
class Component;
}

namespace Tavrin::Testing::Scripts {

// Registers the popup at the front of the wait list; a warning naming the caller when the scene
// has no popup manager.
void StackPopup(const engine::Component& caller, const std::string& contentType);

}  // namespace Tavrin::Testing::Scripts
