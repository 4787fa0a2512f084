#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of the components that draw with a material. The shared material is the named asset;
// MaterialInstance() gives this renderer its own copy on first use, and the presenter draws
// DrawMaterial(): the copy when there is one, else the shared asset.
class Renderer : public Component {
public:
    // The asset named by the "material" field, looked up on first use; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const;
    // Replaces the asset and drops any private copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared material (or a default white one) on first
    // use. Changing it changes only this renderer.
    Material& MaterialInstance();
    bool HasMaterialInstance() const { return _instance != nullptr; }
    // What to draw with; null when there is no material at all.
    const Material* DrawMaterial() const;
    const std::string& MaterialName() const { return _materialName; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("material", _materialName);
    }

private:
    std::string _materialName;
    mutable std::shared_ptr<Material> _shared;
    mutable bool _looked = false;
    std::unique_ptr<Material> _instance;
};

}  // namespace engine
