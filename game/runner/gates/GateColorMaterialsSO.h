#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Assets.h"
#include "game/runner/gates/EGateColor.h"

// The three gate materials, by colour.
class GateColorMaterialsSO {
public:
    // Null for a value outside the three, or when the colour's material is not set.
    std::shared_ptr<engine::Material> GetMaterial(EGateColor gateColor) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_redMaterial", _redMaterial);
        ar.Field("_greenMaterial", _greenMaterial);
        ar.Field("_grayMaterial", _grayMaterial);
    }

private:
    engine::AssetRef<engine::Material> _redMaterial;
    engine::AssetRef<engine::Material> _greenMaterial;
    engine::AssetRef<engine::Material> _grayMaterial;
};
