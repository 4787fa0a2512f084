/*
 * Looks up a renderer's material by name through the world's RenderRegistry when first needed, and
 * keeps any private copy apart from the shared asset.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    if (!_shared && !_looked && !_materialName.empty()) {
        // Set before the outcome is known, so a missing name warns once and isn't searched for
        // again.
        _looked = true;
        _shared = GetWorld().GetSystem<RenderRegistry>().FindMaterial(_materialName);
        if (!_shared) Log::Warning(ToString() + ": material '" + _materialName + "' was not found");
    }
    return _shared;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _shared = std::move(material);
    _looked = true;
    // Ends references returned by MaterialInstance(); its next call copies the new asset.
    _instance.reset();
}

Material& Renderer::MaterialInstance() {
    if (!_instance) {
        auto shared = SharedMaterial();
        _instance = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>("Default");
        _instance->SetName(_instance->Name() + " (Instance)");
    }
    return *_instance;
}

const Material* Renderer::DrawMaterial() const {
    if (_instance) return _instance.get();
    return SharedMaterial().get();
}

}  // namespace engine
