#pragma once

namespace KestrumNavigation {

// Registers the navigation's concrete components for scene data. Called once at start-up.
void RegisterNavigationTypes();

}  // namespace KestrumNavigation
