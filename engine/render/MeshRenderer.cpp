/*
 * Lists the mesh renderer with the render registry while it is enabled, and removes it when
 * disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::OnEnabled() { GetWorld().GetSystem<RenderRegistry>().Add(this); }
void MeshRenderer::OnDisabled() {
    if (auto* r = GetWorld().FindSystem<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
