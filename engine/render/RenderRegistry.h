#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class LiquidVolume;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

// What there is to draw: every active and enabled render component registers here, so the
// presenter lists them without walking the scene. Lists are in creation order. In the late
// frame phase (after every OnLateFrame) it steps particles and records trail points.
// It also holds the material assets by name.
class RenderRegistry final : public WorldSystem {
public:
    using MaterialLoader = std::function<std::shared_ptr<Material>(std::string_view name)>;

    explicit RenderRegistry(World& world);

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::LateFrame); }

    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshes; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<TrailRenderer*>& Trails() const { return _trails; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<LiquidVolume*>& LiquidVolumes() const { return _liquids; }
    // Cameras in drawing order: by depth, ties by creation order.
    void CamerasInDrawOrder(std::vector<Camera*>& out) const;

    // Materials: registered ones first, then the loader (the asset store) for names not yet seen.
    void RegisterMaterial(std::shared_ptr<Material> material);
    void SetMaterialLoader(MaterialLoader loader) { _loader = std::move(loader); }
    std::shared_ptr<Material> FindMaterial(std::string_view name);

    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(LiquidVolume* l);
    void Remove(LiquidVolume* l);

private:
    std::vector<MeshRenderer*> _meshes;
    std::vector<ParticleSystem*> _particles;
    std::vector<TrailRenderer*> _trails;
    std::vector<Camera*> _cameras;
    std::vector<LiquidVolume*> _liquids;
    std::unordered_map<std::string, std::shared_ptr<Material>> _materials;
    MaterialLoader _loader;
};

}  // namespace engine
