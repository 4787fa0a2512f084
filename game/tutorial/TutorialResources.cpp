/*
 * Marks the owning object persistent as it wakes.
 */
#include "game/tutorial/TutorialResources.h"

namespace Tavrin::Tutorial {

void TutorialResources::OnAwake() { GetObject().SetPersistent(true); }

}  // namespace Tavrin::Tutorial
