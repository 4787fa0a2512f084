#pragma once

#include "game/core/Singleton.h"

namespace Tavrin::Scripts::Panels {

// An empty scene-wide controller, kept apart from the navigation's panel manager of the same name.
class PanelManager : public Singleton<PanelManager> {};

}  // namespace Tavrin::Scripts::Panels
