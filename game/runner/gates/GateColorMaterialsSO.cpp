/*
 * Maps a gate colour to its material, with null for a number cast to the enum that names no
 * colour.
 */
#include "game/runner/gates/GateColorMaterialsSO.h"

std::shared_ptr<engine::Material> GateColorMaterialsSO::GetMaterial(EGateColor gateColor) const {
    switch (gateColor) {
        case EGateColor::Red: return _redMaterial.Get();
        case EGateColor::Green: return _greenMaterial.Get();
        case EGateColor::Gray: return _grayMaterial.Get();
    }
    return nullptr;
}
