/*
 * Adds speed times frame time to the texture's y offset, so speed 1 scrolls 1 per second at any
 * frame rate.
 */
#include "game/runner/pickups/ConveyerBeltView.h"

#include "engine/core/World.h"

void ConveyerBeltView::OnFrame() {
    engine::MeshRenderer* belt = _conveyorBeltMeshRenderer.Get();
    if (!belt) return;
    engine::Material& material = belt->MaterialInstance();
    engine::Vec2 offset = material.MainTextureOffset();
    offset.y += _conveyorBeltSpeed * GetWorld().GetTime().DeltaTime();
    material.SetMainTextureOffset(offset);
}
