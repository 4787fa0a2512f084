/*
 * Fills a world with a fixed set of objects: the camera, the meshes along the track, the effects,
 * then a HUD under one canvas. Mesh sets up the 3D shapes by position and scale, and Place sets up
 * the HUD parts by anchor, offset and size. Nothing is kept here, so once Build returns the
 * objects are reached through the world. HUD parents are made before their children, since
 * CreateObject takes the parent.
 */
#include "app/desktop/DemoScene.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

// Returns the object so that the caller can add more to it, as the runner does with its trail.
engine::Object* Mesh(engine::World& w, const char* name, engine::PrimitiveShape shape, const engine::Vec3& pos,
                     const engine::Vec3& scale, const engine::Color& color) {
    engine::Object* o = w.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<engine::MeshRenderer>(shape)->MaterialInstance().SetColor(color);
    return o;
}

// Both anchors go to one point and the pivot to the centre, so `pos` is the offset of the
// element's centre from that point of its parent and `size` is its full size.
engine::RectTransform& Place(engine::Object* o, const engine::Vec2& anchor, const engine::Vec2& pos,
                             const engine::Vec2& size) {
    auto& rt = engine::RectTransform::Ensure(*o);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

}  // namespace

void DemoScene::Build(engine::World& w) {
    engine::Object* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // From a height of 5 with a tilt of 25 degrees, the middle of the view meets the ground 5 /
    // tan(25) = 10.7 ahead, at about z = 3.7, close to the two boxes at z = 4.
    cam->GetTransform().SetPosition({0, 5, -7});
    cam->GetTransform().SetEulerAngles({25, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60);
    camera->SetBackgroundColor({0.53f, 0.78f, 0.95f, 1});

    // The ground lies at -0.01 while the track's top is at -0.05 + 0.1 / 2 = 0. The small gap
    // keeps the two surfaces from flickering through each other.
    Mesh(w, "Ground", engine::PrimitiveShape::Plane, {0, -0.01f, 20}, {4, 1, 6}, {0.36f, 0.62f, 0.32f, 1});
    Mesh(w, "Track", engine::PrimitiveShape::Box, {0, -0.05f, 20}, {5, 0.1f, 60}, {0.55f, 0.55f, 0.6f, 1});
    // A box of height 1 centred at 0.5 rests on the track's top at 0.
    Mesh(w, "Red Box", engine::PrimitiveShape::Box, {1.6f, 0.5f, 4}, {1, 1, 1}, {0.9f, 0.15f, 0.12f, 1});
    Mesh(w, "Blue Box", engine::PrimitiveShape::Box, {-1.6f, 0.5f, 4}, {1, 1, 1}, {0.15f, 0.3f, 0.9f, 1});
    Mesh(w, "Sphere", engine::PrimitiveShape::Sphere, {0, 1, 6}, {1.6f, 1.6f, 1.6f}, {0.98f, 0.85f, 0.1f, 1});
    // The alpha of 0.45 makes this the see-through mesh of the scene. It is 4 wide, so its edges
    // are at x = -2 and 2, just inside the pillars at -2.2 and 2.2.
    Mesh(w, "Gate", engine::PrimitiveShape::Quad, {0, 1.5f, 14}, {4, 3, 1}, {0.2f, 0.8f, 1.0f, 0.45f});
    Mesh(w, "Pillar L", engine::PrimitiveShape::Cylinder, {-2.2f, 1.5f, 14}, {0.3f, 1.5f, 0.3f}, {1, 1, 1, 1});
    Mesh(w, "Pillar R", engine::PrimitiveShape::Cylinder, {2.2f, 1.5f, 14}, {0.3f, 1.5f, 0.3f}, {1, 1, 1, 1});
    engine::Object* runner =
        Mesh(w, "Runner", engine::PrimitiveShape::Capsule, {0, 1, 1}, {0.7f, 0.5f, 0.7f}, {1, 0.5f, 0.1f, 1});
    auto* trail = runner->AddComponent<engine::TrailRenderer>();
    trail->SetStartWidth(0.5f);
    trail->SetEndWidth(0.05f);
    trail->SetTime(2);
    trail->SetColors({1, 0.6f, 0.1f, 0.9f}, {1, 1, 1, 0});

    engine::Object* sparks = w.CreateObject("Sparks");
    // Just above the blue box, whose top is at 1.
    sparks->GetTransform().SetPosition({-1.6f, 1.2f, 4});
    sparks->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->SetStartColor({1, 0.9f, 0.3f, 1});
    ps->SetStartSize(0.25f);
    ps->SetStartSpeed(2);
    ps->SetStartLifetime(1.2f);
    // At 30 a second and a lifetime of 1.2 s, about 36 particles are alive at once.
    ps->Emission().rateOverTime = 30;

    engine::Object* orb = w.CreateObject("Orb");
    orb->GetTransform().SetPosition({2.6f, 1.2f, 9});
    orb->GetTransform().SetLocalScale({1.4f, 1.4f, 1.4f});
    auto* liquid = orb->AddComponent<engine::LiquidVolume>();
    liquid->SetLevel(0.6f);
    liquid->SetLiquidColor1({0.8f, 0.9f, 1, 0.35f});
    liquid->SetLiquidColor2({0.6f, 0.1f, 0.8f, 1});

    engine::Object* canvas = w.CreateObject("HUD");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();

    engine::Object* title = w.CreateObject("Level Label", canvas);
    // The label spans 80 to 200 below the top edge (140 plus or minus 60). The bar spans 238 to
    // 282, so the two don't overlap.
    Place(title, {0.5f, 1}, {0, -140}, {900, 120});
    auto* label = title->AddComponent<engine::Label>();
    label->SetText("LEVEL <color=#ffd21f>1</color>");
    label->SetFontSize(96);
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    label->SetColor(engine::Color::White());

    engine::Object* barBack = w.CreateObject("Progress Back", canvas);
    Place(barBack, {0.5f, 1}, {0, -260}, {700, 44});
    barBack->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
    // A child of the back plate with the same size and centre, so it covers the plate exactly.
    engine::Object* barFill = w.CreateObject("Progress Fill", barBack);
    Place(barFill, {0.5f, 0.5f}, {0, 0}, {700, 44});
    auto* fill = barFill->AddComponent<engine::Image>();
    fill->SetColor({0.3f, 0.9f, 0.4f, 1});
    fill->SetImageType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    // Shows 0.4 of the width, 280 of 700. The amount goes with the Filled type set above.
    fill->SetFillAmount(0.4f);

    engine::Object* button = w.CreateObject("Play Button", canvas);
    Place(button, {0.5f, 0}, {0, 260}, {520, 160});
    button->AddComponent<engine::Image>()->SetColor({0.18f, 0.75f, 0.3f, 1});
    button->AddComponent<engine::Button>();
    engine::Object* caption = w.CreateObject("Caption", button);
    Place(caption, {0.5f, 0.5f}, {0, 0}, {520, 160});
    auto* text = caption->AddComponent<engine::Label>();
    text->SetText("PLAY");
    text->SetFontSize(72);
    text->SetAlignment(engine::TextAlignment::MiddleCenter);
    // The caption covers the whole button. It is no raycast target, so that a press goes to the
    // button's image below it.
    text->SetRaycastTarget(false);
}

}  // namespace app
