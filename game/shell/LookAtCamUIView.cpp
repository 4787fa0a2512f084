#include "game/shell/LookAtCamUIView.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

void LookAtCamUIView::OnLateFrame() {
    // No camera (headless scenes without one): nothing to face.
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) return;
    const engine::Transform& cam = camera->GetTransform();
    engine::Transform& t = GetTransform();
    t.LookAt(t.Position() + cam.Forward(), cam.Up());
}
