#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "game/runner/gates/EGateColor.h"
#include "game/runner/gates/GateColorMaterialsSO.h"

// The "GateColorMaterialsSO" asset, loaded on first use and kept; while it cannot be loaded,
// every lookup tries again.
class GateColorMaterialData {
public:
    static constexpr std::string_view kAssetName = "GateColorMaterialsSO";

    // Null when there is no asset or no material for the colour.
    static std::shared_ptr<engine::Material> GetMaterial(EGateColor gateColor);

    // Tests only: forget the asset so the next lookup loads again.
    static void ResetForTests();

    static inline std::shared_ptr<const GateColorMaterialsSO> gateColorMaterialsSO;

private:
    static inline bool _reportedMissing = false;
};
