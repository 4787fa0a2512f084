/*
 * Keeps one material set for all gates and looks colours up in it. A failed load leaves the
 * pointer empty, which is what makes the next lookup try again, while a separate flag holds the
 * warning to one.
 */
#include "game/runner/gates/GateColorMaterialData.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

std::shared_ptr<engine::Material> GateColorMaterialData::GetMaterial(EGateColor gateColor) {
    if (!gateColorMaterialsSO) {
        std::string error;
        gateColorMaterialsSO = engine::Assets::TryLoad<GateColorMaterialsSO>(kAssetName, error);
        // Reported once: every colour change of every gate asks again.
        if (!gateColorMaterialsSO && !_reportedMissing) {
            _reportedMissing = true;
            engine::Log::Warning(
                fmt::format("GateColorMaterialData: \"{0}\" could not be loaded ({1}); gates keep their materials",
                            kAssetName, error));
        }
    }
    return gateColorMaterialsSO ? gateColorMaterialsSO->GetMaterial(gateColor) : nullptr;
}

// Clears the flag too, so a failed load after the reset is reported again.
void GateColorMaterialData::ResetForTests() {
    gateColorMaterialsSO.reset();
    _reportedMissing = false;
}
