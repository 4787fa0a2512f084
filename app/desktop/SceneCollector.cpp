/*
 * Copies what the world shows at this moment into a RenderList, in two passes that must run in
 * order. The scene pass empties the list, picks a camera and, only if it has one, adds meshes,
 * liquids, particles, trails and damage numbers. The UI pass appends rectangles and texts to the
 * same list and needs no camera, so menus still appear without a 3D view. Sizes the engine gives
 * in reference units are turned into pixels here, by the screen's width, the canvas or the
 * projected rectangle.
 */
#include "app/desktop/SceneCollector.h"

#include <algorithm>
#include <cstring>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DamageNumbers.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// The screen width at which the scale is 1; a screen 540 pixels wide gives 0.5.
constexpr float kReferenceWidth = 1080;

MeshShape ShapeOf(engine::PrimitiveShape s) {
    switch (s) {
        case engine::PrimitiveShape::Box: return MeshShape::Box;
        case engine::PrimitiveShape::Sphere: return MeshShape::Sphere;
        case engine::PrimitiveShape::Capsule: return MeshShape::Capsule;
        case engine::PrimitiveShape::Cylinder: return MeshShape::Cylinder;
        case engine::PrimitiveShape::Plane: return MeshShape::Plane;
        case engine::PrimitiveShape::Quad: return MeshShape::Quad;
    }
    return MeshShape::Box;
}

PixelRect ToPixel(const engine::UiRect& r) { return {r.x, r.y, r.width, r.height}; }

// Screen pixels per canvas unit where a world-space graphic stands: its projected height over
// its own height.
float WorldPixelsPerUnit(const engine::UiDrawItem& item, const PixelRect& rect) {
    const engine::Graphic* graphic = item.graphic.Get();
    const engine::RectTransform* rt = graphic ? graphic->GetRectTransform() : nullptr;
    const float height = rt ? rt->Rect().height : 0.0f;
    // A graphic 2 units tall that projects to 50 pixels gives 25 pixels per unit. A missing
    // graphic or zero height gives 0, which avoids the division.
    return height > 0 ? rect.height / height : 0.0f;
}

UiFill FillOf(engine::FillMethod m) {
    switch (m) {
        case engine::FillMethod::Horizontal: return UiFill::Horizontal;
        case engine::FillMethod::Vertical: return UiFill::Vertical;
        // Every method other than the two straight ones is drawn as a radial fill.
        default: return UiFill::Radial;
    }
}

}  // namespace

SceneCollector::SceneCollector() { _uiItems.reserve(256); }

void SceneCollector::Collect(engine::World& world, RenderList& out) {
    CollectScene(world, out);
    CollectUi(world, out);
}

void SceneCollector::CollectScene(engine::World& world, RenderList& out) {
    // The list is cleared here and not in CollectUi, so running this after the UI pass would drop
    // the UI.
    out.Clear();
    auto* registry = world.FindSystem<engine::RenderRegistry>();
    engine::Camera* camera = engine::Camera::Main(world);
    // The first registered camera stands in only when there is no main one. A main camera that
    // exists but is disabled isn't replaced, and the 3D part is then skipped.
    if (!camera && registry && !registry->Cameras().empty()) camera = registry->Cameras().front();
    if (camera && camera->IsActiveAndEnabled()) {
        out.hasCamera = true;
        out.camera.view = camera->ViewMatrix();
        out.camera.projection = camera->ProjectionMatrix();
        out.camera.position = camera->GetTransform().Position();
        out.camera.viewport = camera->Viewport();
        out.camera.clearColor = camera->BackgroundColor();
    }

    if (registry && out.hasCamera) {
        for (engine::MeshRenderer* m : registry->MeshRenderers()) {
            if (!m->IsActiveAndEnabled()) continue;
            RenderList::Mesh mesh;
            mesh.shape = ShapeOf(m->Shape());
            mesh.model = m->GetTransform().LocalToWorldMatrix();
            const engine::Material* material = m->DrawMaterial();
            mesh.color = material ? material->GetColor() : engine::Color::White();
            out.meshes.push_back(mesh);
        }
        // Each volume becomes two spheres with one matrix: the liquid, cut at its surface, then
        // the whole glass around it. The liquid is added first so that it comes before the
        // translucent glass in the list.
        for (engine::LiquidVolume* l : registry->LiquidVolumes()) {
            if (!l->IsActiveAndEnabled()) continue;
            const engine::Transform& t = l->GetTransform();
            RenderList::Mesh liquid;
            liquid.shape = MeshShape::Sphere;
            liquid.model = t.LocalToWorldMatrix();
            liquid.color = l->LiquidColor2();
            liquid.clipAbove = true;
            const float height = t.LossyScale().y;
            // Level runs from 0 at the bottom to 1 at the top, with 0.5 at the centre. At height
            // 2, position 5 and level 0.75 the surface lies at 5.5.
            liquid.clipY = t.Position().y + (l->Level() - 0.5f) * height;
            out.meshes.push_back(liquid);
            RenderList::Mesh glass = liquid;
            glass.clipAbove = false;
            glass.color = l->LiquidColor1();
            // Caps the glass's opacity so the liquid shows through; a colour already fainter than
            // this keeps its own alpha.
            glass.color.a = std::min(glass.color.a, 0.45f);
            out.meshes.push_back(glass);
        }
        for (engine::ParticleSystem* p : registry->ParticleSystems()) {
            if (!p->IsActiveAndEnabled()) continue;
            for (const engine::Particle& particle : p->Particles())
                out.billboards.push_back({particle.position, particle.size, p->ParticleColor(particle)});
        }
        for (engine::TrailRenderer* trail : registry->Trails()) {
            if (!trail->IsActiveAndEnabled()) continue;
            const auto& points = trail->Points();
            const auto n = static_cast<std::uint32_t>(points.size()) + 1;  // plus the head
            // A trail with no stored points has only its head, which makes no strip and would
            // divide by zero below.
            if (n < 2) continue;
            // The ribbon refers to its points by start index and count, so it must be made before
            // they are appended to the shared array.
            RenderList::Ribbon ribbon{static_cast<std::uint32_t>(out.ribbonPoints.size()), n};
            // The material's colour tints the gradient, as a trail's material does.
            const engine::Material* material = trail->DrawMaterial();
            const engine::Color tint = material ? material->GetColor() : engine::Color::White();
            for (std::uint32_t i = 0; i < n; ++i) {
                // With three stored points n is 4 and t runs 1, 0.67, 0.33, 0.
                const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);  // 0 at the head
                // The last point is the object's present position, so the ribbon reaches the
                // object even if no point has been stored there yet.
                const engine::Vec3 pos = i + 1 < n ? points[i].position : trail->GetTransform().Position();
                const engine::Color c = trail->ColorAt(t);
                out.ribbonPoints.push_back(
                    {pos, trail->WidthAt(t), engine::Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
            }
            out.ribbons.push_back(ribbon);
        }
    }
    if (out.hasCamera) {
        if (auto* numbers = world.FindSystem<engine::DamageNumbers>()) {
            const float scale = static_cast<float>(world.ScreenWidth()) / kReferenceWidth;
            for (const engine::DamageNumber& d : numbers->Active()) {
                engine::Color c = d.style.color;
                const float p = d.Progress();
                // The factor is 1 at progress 0.7, so the fade starts without a jump; it is 0.5 at
                // 0.85 and 0 at 1.
                if (p > 0.7f) c.a *= (1 - p) / 0.3f;  // fades out over the last part of its life
                out.worldTexts.push_back({d.position, d.Text(), 64 * d.style.scale * scale, c});
            }
        }
    }
}

void SceneCollector::CollectUi(engine::World& world, RenderList& out) {
    auto* ui = world.FindSystem<engine::UiSystem>();
    if (!ui) return;
    ui->CollectDrawList(_uiItems);
    const float screenScale = static_cast<float>(world.ScreenWidth()) / kReferenceWidth;
    for (const engine::UiDrawItem& item : _uiItems) {
        const PixelRect rect = ToPixel(item.screenRect);
        if (rect.Empty()) continue;  // a world-space canvas with no projection
        // An unclipped item carries a default rectangle as its clip. A clipped item whose clip is
        // empty shows nothing and is dropped on the next line.
        const PixelRect clip = item.clipped ? ToPixel(item.clipRect) : PixelRect{};
        if (item.clipped && clip.Empty()) continue;  // wholly masked
        switch (item.kind) {
            case engine::UiDrawKind::Image:
            case engine::UiDrawKind::RawImage: {
                RenderList::UiRect r;
                r.rect = rect;
                r.color = item.color;
                r.sprite = item.kind == engine::UiDrawKind::Image ? item.spriteName : item.textureName;
                // Plain shapes get soft corners, except screen-wide ones such as the fade.
                const bool screenWide = rect.width >= static_cast<float>(world.ScreenWidth()) - 1;
                // The radius is at most a quarter of the shorter side, so small shapes keep their
                // form: on a 1080-pixel screen a 100 by 40 rectangle gets 10, not 18.
                r.cornerRadius = screenWide ? 0 : std::min(18 * screenScale, 0.25f * std::min(rect.width, rect.height));
                // A raw image is never partly filled, whatever its fill values say.
                if (item.kind == engine::UiDrawKind::Image && item.imageType == engine::ImageType::Filled) {
                    r.fill = FillOf(item.fillMethod);
                    r.fillAmount = item.fillAmount;
                    r.fillOrigin = item.fillOrigin;
                    r.fillClockwise = item.fillClockwise;
                }
                r.clip = clip;
                out.AddRect(r);
                break;
            }
            case engine::UiDrawKind::Label: {
                RenderList::UiText t;
                t.rect = rect;
                t.text = item.text;
                float scale = screenScale;
                // The canvas's own factor replaces the screen-width scale, and the world-space
                // scale below replaces both, so this order matters.
                if (item.canvas) scale = item.canvas->ScaleFactor();
                // On a world-space canvas a unit is a world unit: text shrinks with distance as
                // the rect it stands in does.
                if (item.worldSpace) scale = WorldPixelsPerUnit(item, rect);
                // A font size of zero or less falls back to 36. Size 20 at scale 1.5 gives 30
                // pixels.
                t.pixelSize = (item.fontSize > 0 ? item.fontSize : 36) * scale;
                t.color = item.color;
                // The enum's number is read as row times 3 plus column, with the rows flipped: 0
                // gives alignX 0 and alignY 2, 5 gives 2 and 1. Reordering the enum's values would
                // move the text.
                const int a = static_cast<int>(item.alignment);
                t.alignX = a % 3;
                t.alignY = 2 - a / 3;
                t.richText = item.richText;
                t.clip = clip;
                out.AddText(t);
                break;
            }
        }
    }
}

}  // namespace app
