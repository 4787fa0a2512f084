#include "game/runner/GateTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterGateTypes() {
}
