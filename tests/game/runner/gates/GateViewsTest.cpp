/*
 * Checks what the player sees of a gate: the coefficient text, the colour material, the hit
 * numbers and sparks, the change rate display and the sideways movement. Most tests assemble a
 * gate with the shared fixture, step once so that the view draws its first frame, then hit the
 * gate and read the label, renderer or colour. Two use no fixture: one calls the text function
 * directly, the other reads the game's own material asset. The remaining cases remove parts or
 * assets and check that the view reports this once and carries on.
 */
#include "GateFixture.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/DataFolder.h"
#include "game/runner/gates/MovingGateAnimation.h"

namespace gate_test {
namespace {

TEST(GateViewTextTest, TheCoefficientShowsItsSignAndShortestText) {
    struct Case {
        float coef;
        const char* text;
    };
    // Negative zero has to read "+0", so the sign cannot be taken from the float's sign bit. The
    // seven-digit case rules out a switch to exponent notation.
    for (const Case& c : {Case{5, "+5"}, Case{-2.5f, "-2.5"}, Case{0, "+0"}, Case{-0.0f, "+0"}, Case{0.1f, "+0.1"},
                          Case{-13, "-13"}, Case{1234567, "+1234567"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GateView::EffectCoefText(c.coef), c.text);
    }
}

// A plain TEST, because the fixture would put its temporary materials in place of the shipped
// ones. It therefore registers the types and resets the statics itself.
TEST(GateMaterialsDataTest, TheShippedAssetHoldsADifferentMaterialForEachColour) {
    engine::RegisterEngineTypes();
    RegisterGateTypes();
    engine::DataFolder::Reset();  // the game's own data
    GateColorMaterialData::ResetForTests();
    const auto red = GateColorMaterialData::GetMaterial(EGateColor::Red);
    const auto green = GateColorMaterialData::GetMaterial(EGateColor::Green);
    const auto gray = GateColorMaterialData::GetMaterial(EGateColor::Gray);
    ASSERT_TRUE(red && green && gray);
    EXPECT_NE(red->GetColor(), green->GetColor());
    EXPECT_NE(green->GetColor(), gray->GetColor());
    EXPECT_NE(red->GetColor(), gray->GetColor());
    // A value outside the three colours gives null, not one of the materials.
    EXPECT_EQ(GateColorMaterialData::GetMaterial(static_cast<EGateColor>(7)), nullptr);
    // Drops the shipped materials, so a later test does not find them in place of its own.
    GateColorMaterialData::ResetForTests();
}

TEST_F(GateTest, ColourFollowsTheSignAndAGateStartingRedKeepsItsSceneMaterial) {
    auto scene = std::make_shared<engine::Material>("SceneGate");
    GateParts g = MakeGate(Settings(EGateEffectType::Year, -2, 10, 1));
    // The scene material is set before the first step, because that is when the view first decides
    // whether to paint.
    g.renderer->SetSharedMaterial(scene);
    world.Step();
    // Red is also the colour a view holds before it has painted. A negative start is therefore no
    // change of colour, and the scene's material stays.
    EXPECT_EQ(g.view->CurrentGateColor(), EGateColor::Red);
    EXPECT_EQ(g.renderer->SharedMaterial(), scene);
    EXPECT_EQ(g.label->Text(), "-2");
    g.gate->TakeDamage(1, nullptr);
    EXPECT_EQ(g.renderer->SharedMaterial(), scene);  // -1: still red
    g.gate->TakeDamage(1, nullptr);                  // 0 is green
    EXPECT_EQ(g.label->Text(), "+0");
    EXPECT_EQ(g.view->CurrentGateColor(), EGateColor::Green);
    EXPECT_EQ(g.renderer->SharedMaterial(), MaterialOf("GateGreen"));
    // Back from 0 to -3. This time the colour does change, so the red comes from the materials
    // asset and not from the scene.
    g.gate->GetGateData().changeRate = -3;
    g.gate->TakeDamage(1, nullptr);
    EXPECT_EQ(g.renderer->SharedMaterial(), MaterialOf("GateRed"));
}

TEST_F(GateTest, AGateAtZeroShowsThePlusSignAndIsGreen) {
    GateParts g = MakeGate(Settings(EGateEffectType::Coin, 0));
    world.Step();
    EXPECT_EQ(g.label->Text(), "+0");
    EXPECT_EQ(g.view->CurrentGateColor(), EGateColor::Green);
    EXPECT_EQ(g.renderer->SharedMaterial(), MaterialOf("GateGreen"));
}

TEST_F(GateTest, EachHitShowsItsAmountAndASparkUnderTheGate) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 0, 10, 3));
    g.Object().GetTransform().SetPosition({1, 0, 20});
    world.Step();
    // The gate changes by its rate, so the number shown is 3 although the shot's power is 8.
    g.gate->TakeDamage(8, nullptr);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_FLOAT_EQ(Numbers()[0].number, 3);
    EXPECT_NEAR(Numbers()[0].anchor.y, 3, 1e-5f);
    EXPECT_NEAR(Numbers()[0].anchor.z, 20, 1e-5f);
    engine::Object* spark = nullptr;
    // The spark in use hangs under the gate, so it is looked for among the gate's children. The
    // name is matched by its beginning, which leaves room for a suffix on pooled copies.
    for (engine::Object* child : g.Object().GetTransform().Children())
        if (child->ActiveSelf() && child->Name().rfind("Spark", 0) == 0) spark = child;
    ASSERT_NE(spark, nullptr);
    const engine::Vec3 at = spark->GetTransform().LocalPosition();
    EXPECT_NEAR(at.y, 2, 1e-5f);
    EXPECT_NEAR(at.z, -0.1f, 1e-5f);
    // Sixty frames make one second; the extra frame leaves room for rounding in the timer.
    world.Step(61);  // given back after a second
    EXPECT_FALSE(spark->ActiveSelf());
}

TEST_F(GateTest, TheChangeRateViewShowsTheRateAndPaintsANegativeOneRed) {
    struct Case {
        int rate;
        const char* text;
        engine::Color image;
    };
    // Zero counts as not negative: it gets a plus sign and a white image.
    for (const Case& c : {Case{-3, "-3", engine::Color::Red()}, Case{4, "+4", engine::Color::White()},
                          Case{0, "+0", engine::Color::White()}}) {
        SCOPED_TRACE(c.rate);
        GateParts g = MakeGate(Settings(EGateEffectType::TongueRate, 1, 10, c.rate), true);
        world.Step();
        auto* view = static_cast<GateWithChangeRateView*>(g.view);
        EXPECT_EQ(g.label->Text(), "+1");
        // Index 0 is the rate label, because MakeGate creates it before the coefficient label.
        EXPECT_EQ(view->GetComponentsInChildren<engine::Label>()[0]->Text(), c.text);
        EXPECT_EQ(view->changeRateImage->GetColor(), c.image);
    }
}

TEST_F(GateTest, MissingPartsWarnOnceAndNothingBreaks) {
    engine::ScopedLogCapture log;
    // Forgets materials already looked up, so the test starts from the same state as a fresh run.
    GateColorMaterialData::ResetForTests();
    engine::Object* o = world.CreateObject("BareGate");
    o->SetActive(false);
    auto* gate = o->AddComponent<GateController>();
    gate->GetGateData() = Settings(EGateEffectType::Year, 0);
    auto* view = o->AddComponent<GateView>();
    o->SetActive(true);
    world.Step();
    gate->TakeDamage(1, nullptr);
    gate->TakeDamage(1, nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_effectCoefText is not set"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_gateColorMeshRenderer is not set"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_takeHitVFX is not set"));
    // Two hits at rate 1 bring the coefficient to 2, which would be green. The colour stays at its
    // starting red because there is no renderer to paint.
    EXPECT_EQ(view->CurrentGateColor(), EGateColor::Red);  // nothing was painted
    EXPECT_EQ(CountLines(log.Sink(), "_effectCoefText is not set"), 1);
}

TEST_F(GateTest, WithoutTheMaterialsAssetGatesKeepTheirMaterialAndTheLoadIsReportedOnce) {
    engine::ScopedLogCapture log;
    // Both steps are needed: deleting the file alone would leave a copy that is already in the
    // cache usable.
    std::filesystem::remove(data.Path() / "Resources" / "GateColorMaterialsSO.json");
    engine::Assets::ClearCache();
    GateParts a = MakeGate(Settings(EGateEffectType::Year, 0));
    GateParts b = MakeGate(Settings(EGateEffectType::Year, 0));
    world.Step();
    EXPECT_EQ(a.view->CurrentGateColor(), EGateColor::Red);
    EXPECT_EQ(a.renderer->SharedMaterial(), nullptr);
    // Both gates sit at 0 and ask for green, yet the failed load is logged once for the two of
    // them.
    EXPECT_EQ(CountLines(log.Sink(), "\"GateColorMaterialsSO\" could not be loaded"), 1);
    // Once the asset is there, the next change finds it.
    WriteMaterials();
    engine::Assets::ClearCache();
    // The failed paint left this gate marked red, so going from 0 to 1 still counts as a change to
    // green and triggers a new lookup.
    b.gate->TakeDamage(1, nullptr);
    EXPECT_EQ(b.renderer->SharedMaterial(), MaterialOf("GateGreen"));
}

// The way out takes two seconds and so does the way back. Moving right, the checks at seconds 1 to
// 5 expect x = 1.1, 2.2, 1.1, 0 and 1.1, so the gate returns to its start and then heads for the
// same edge again.
TEST_F(GateTest, AMovingGateSlidesToTheEdgeAndBack) {
    for (bool toRight : {true, false}) {
        SCOPED_TRACE(toRight);
        engine::Object* o = world.CreateObject("MovingGate");
        o->SetActive(false);
        o->AddComponent<MovingGateAnimation>()->SetMovingToRight(toRight);
        o->SetActive(true);
        const float edge = toRight ? 2.2f : -2.2f;
        world.Step(61);  // first frame, then one second
        EXPECT_NEAR(o->GetTransform().LocalPosition().x, edge / 2, 0.05f);
        world.Step(60);
        EXPECT_NEAR(o->GetTransform().LocalPosition().x, edge, 0.05f);
        world.Step(60);
        EXPECT_NEAR(o->GetTransform().LocalPosition().x, edge / 2, 0.05f);
        world.Step(60);
        EXPECT_NEAR(o->GetTransform().LocalPosition().x, 0, 0.05f);
        world.Step(60);
        EXPECT_NEAR(o->GetTransform().LocalPosition().x, edge / 2, 0.05f);  // and on, endlessly
    }
}

}  // namespace
}  // namespace gate_test
