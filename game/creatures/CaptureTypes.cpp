#include "game/creatures/CaptureTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCaptureTypes() {
}
