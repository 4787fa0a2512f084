#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Kept sorted by creation serial, so a component re-enabled later keeps its place. Serials are
// unique, so its place is found by halving: a level coming or going moves a thousand at once.
template <class T>
auto PlaceOf(std::vector<T*>& list, const T* item) {
    return std::lower_bound(list.begin(), list.end(), item->CreationSerial(),
                            [](const T* listed, std::uint64_t serial) { return listed->CreationSerial() < serial; });
}

template <class T>
void Insert(std::vector<T*>& list, T* item) {
    const auto it = PlaceOf(list, item);
    if (it != list.end() && *it == item) return;
    list.insert(it, item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    const auto it = PlaceOf(list, item);
    if (it != list.end() && *it == item) list.erase(it);
}

}  // namespace

RenderRegistry::RenderRegistry(World& world) : WorldSystem(world) {
    // Room for what a level shows at once, so that pooled effects coming and going in play make no
    // heap allocation.
    _meshes.reserve(2048);
    _particles.reserve(512);
    _trails.reserve(128);
    _cameras.reserve(8);
    _liquids.reserve(64);
}

void RenderRegistry::Add(MeshRenderer* r) { Insert(_meshes, r); }
void RenderRegistry::Remove(MeshRenderer* r) { Erase(_meshes, r); }
void RenderRegistry::Add(ParticleSystem* p) { Insert(_particles, p); }
void RenderRegistry::Remove(ParticleSystem* p) { Erase(_particles, p); }
void RenderRegistry::Add(TrailRenderer* t) { Insert(_trails, t); }
void RenderRegistry::Remove(TrailRenderer* t) { Erase(_trails, t); }
void RenderRegistry::Add(Camera* c) { Insert(_cameras, c); }
void RenderRegistry::Remove(Camera* c) { Erase(_cameras, c); }
void RenderRegistry::Add(LiquidVolume* l) { Insert(_liquids, l); }
void RenderRegistry::Remove(LiquidVolume* l) { Erase(_liquids, l); }

void RenderRegistry::OnPhase(FramePhase) {
    const Time& time = GetWorld().GetTime();
    // Index loops: a component's fault is caught per component, and nothing here registers.
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        ParticleSystem* p = _particles[i];
        World::Guard(p, "particle simulation", [&] { p->Simulate(p->UsesRealTime() ? time.RealDeltaTime() : time.DeltaTime()); });
    }
    for (std::size_t i = 0; i < _trails.size(); ++i) {
        TrailRenderer* t = _trails[i];
        World::Guard(t, "trail", [&] { t->Record(time.GameTime()); });
    }
}

void RenderRegistry::CamerasInDrawOrder(std::vector<Camera*>& out) const {
    out.assign(_cameras.begin(), _cameras.end());
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

void RenderRegistry::RegisterMaterial(std::shared_ptr<Material> material) {
    if (!material) return;
    std::string name = material->Name();
    _materials[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> RenderRegistry::FindMaterial(std::string_view name) {
    if (auto it = _materials.find(std::string(name)); it != _materials.end()) return it->second;
    if (!_loader) return nullptr;
    std::shared_ptr<Material> loaded;
    World::Guard(nullptr, "material loader", [&] { loaded = _loader(name); });
    if (loaded) _materials[std::string(name)] = loaded;
    return loaded;
}

}  // namespace engine
