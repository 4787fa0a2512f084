/*
 * Loads a gate, its blocker and their labels from scene text instead of assembling them in code,
 * which checks that field names, ids and references between objects resolve. The one test then
 * follows the blocked gate from gray, through the blocker's death, to the payout. It takes the
 * types, the sound asset and the process-wide state from the shared fixture.
 */
#include "GateFixture.h"

#include "engine/scene/SceneLoader.h"

namespace gate_test {
namespace {

// A blocked gate as a designer writes it. The view comes first on the gate's object: the gate's
// execution order still creates the gate before it.
const char* kScene = R"({"objects": [
  {"name": "Track", "children": [
    {"name": "Gate", "tag": "Gate", "components": [
      {"type": "GateWithChangeRateView", "fields": {"_effectCoefText": "coef", "_gateColorMeshRenderer": "mesh",
        "_changeRateText": "rate", "changeRateImage": "rateImage", "redColor": [1, 0, 0, 1]}},
      {"type": "GateController", "id": "gate", "fields": {"_audioData": "GateSounds", "_gateData": {
        "gateBlockerController": "blocker", "maxEffectCoef": 20, "effectCoef": -4, "changeRate": -2,
        "gateChangeType": "ChangeRate", "gateEffectType": "Coin"}}}],
     "children": [
      {"name": "Coef", "components": [{"type": "engine.Label", "id": "coef"}]},
      {"name": "Rate", "components": [{"type": "engine.Label", "id": "rate"}]},
      {"name": "RateImage", "components": [{"type": "engine.Image", "id": "rateImage"}]},
      {"name": "Mesh", "components": [{"type": "engine.MeshRenderer", "id": "mesh"}]}]},
    {"name": "Blocker", "components": [
      {"type": "GateBlockerController", "id": "blocker", "fields": {"_maxHealth": 40, "_gateController": "gate",
        "_audioData": "GateSounds"}},
      {"type": "GateBlockerView", "fields": {"_blockers": ["piece"], "_healthBar": "bar"}}],
     "children": [
      {"name": "Piece", "components": [{"type": "engine.Rigidbody", "id": "piece",
        "fields": {"isKinematic": true, "useGravity": false}}]},
      {"name": "Bar", "components": [{"type": "engine.Slider", "id": "bar", "fields": {"value": 1}}]}]}]}
]})";

TEST_F(GateTest, ABlockedGateFromSceneDataStartsGrayAndPaysOnceFreed) {
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, kScene, "Gates.json"));
    // The scene load replaces the fixture's objects, so the feature controller and the character
    // are made again before the first step.
    features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
    engine::Object* runner = world.CreateObject("Runner");
    runner->SetTag("Player");
    playerCollider = runner->AddComponent<engine::BoxCollider>();
    world.Step();
    auto* gate = world.FindFirst<GateController>();
    auto* view = world.FindFirst<GateWithChangeRateView>();
    auto* blocker = world.FindFirst<GateBlockerController>();
    ASSERT_TRUE(gate && view && blocker);
    // The coefficient is -4, which would make a free gate red. Gray shows that the living blocker
    // takes precedence over the sign.
    EXPECT_EQ(view->CurrentGateColor(), EGateColor::Gray);
    EXPECT_EQ(world.Find("Track/Gate/Coef")->GetComponent<engine::Label>()->Text(), "-4");
    EXPECT_EQ(world.Find("Track/Gate/Rate")->GetComponent<engine::Label>()->Text(), "-2");
    EXPECT_FLOAT_EQ(blocker->GetCurrentHealth(), 40);
    // The scene text sets no damage, so 30 is the blocker's own default.
    EXPECT_FLOAT_EQ(blocker->Damage(), 30);
    // The damage equals the blocker's full health of 40, so one call kills it. The blocker absorbs
    // the hit: with a rate of -2, a hit on the gate itself would have moved the coefficient to -6.
    gate->TakeDamage(40, nullptr);
    EXPECT_TRUE(blocker->IsDead());
    EXPECT_EQ(view->CurrentGateColor(), EGateColor::Red);
    EXPECT_TRUE(world.Find("Piece")->GetComponent<engine::Rigidbody>()->UseGravity());
    const float before = Currency();
    gate->OnVolumeEntered(*playerCollider);
    // The coefficient is still -4, and a coin gate pays its size without the sign, so the balance
    // rises by 4.
    EXPECT_FLOAT_EQ(Currency() - before, 4);
}

}  // namespace
}  // namespace gate_test
