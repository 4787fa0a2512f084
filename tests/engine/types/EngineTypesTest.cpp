/*
 * Checks that engine component types can be looked up by name, and that a demo scene stored as
 * data loads into a working world. Types are registered first and asset loaders installed on the
 * world before the scene is loaded. The second test then follows a few objects from the scene to
 * their material colour and label text.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "engine/ui/Label.h"

namespace {

TEST(EngineTypes, EveryEngineComponentIsNameableByItsClassName) {
    engine::RegisterEngineTypes();
    engine::RegisterEngineTypes();  // twice is harmless
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterMover", "Rigidbody", "Canvas",
                             "RectTransform", "Image", "RawImage", "Mask", "Label", "Button", "Slider", "GraphicRaycaster",
                             "FloatingJoystick", "MeshRenderer", "ParticleSystem", "TrailRenderer", "Camera",
                             "LiquidVolume", "Animator", "AimConstraint", "AudioSource"}) {
        std::string error;
        // The error text is printed with the name, so a failure tells which type is missing and
        // why.
        EXPECT_NE(engine::ComponentRegistry::Find(name, error), nullptr) << name << ": " << error;
    }
}

// The demo scene is data: it loads, its materials come from the data assets, and its HUD text is there.
TEST(EngineTypes, DemoSceneLoadsFromData) {
    engine::RegisterEngineTypes();
    // Capturing starts before the load, because a load that returns true could still have logged
    // errors.
    engine::ScopedLogCapture log;
    engine::World world;
    engine::InstallAssetLoaders(world);
    ASSERT_TRUE(engine::SceneLoader::Load(world, "scenes/Demo.json"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    world.Step();
    ASSERT_NE(engine::Camera::Main(world), nullptr);
    engine::Object* red = world.Find("Red Box");
    ASSERT_NE(red, nullptr);
    auto* mesh = red->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->DrawMaterial(), nullptr);
    const engine::Color c = mesh->DrawMaterial()->GetColor();
    EXPECT_NEAR(c.r, 0.9f, 1e-4);
    EXPECT_NEAR(c.g, 0.15f, 1e-4);
    // The slash walks the hierarchy: a child named Level Label under HUD.
    engine::Object* level = world.Find("HUD/Level Label");
    ASSERT_NE(level, nullptr);
    // Only part of the text is compared, so the rest of the label can change freely.
    EXPECT_NE(level->GetComponent<engine::Label>()->Text().find("LEVEL"), std::string::npos);
}

}  // namespace
