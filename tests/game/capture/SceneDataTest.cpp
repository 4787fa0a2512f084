/*
 * Loads a small level from JSON text and plays it through once: break the lock, hit the freed
 * Catchorb, send it down the belt, collect it at the gate. The components find one another through
 * the ids in the data, so a wrong id or field name shows up here as a missing effect. Order
 * matters: the first Step has to run before the labels are read, and the lock has to break before
 * the Catchorb counts as active.
 */
#include "engine/render/LiquidVolume.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Label.h"
#include "game/creatures/CatchorbLockBehavior.h"
#include "tests/game/capture/CaptureFixture.h"

namespace capture_test {
namespace {

using Tavrin::Game::Scripts::CatchorbLockBehavior;

// A locked Catchorb with its counter and liquid look, the belt and a gate on layer 8, wired by
// ids the way a level template wires them.
TEST_F(CaptureTest, BeltGateAndLockedCatchorbWorkFromSceneData) {
    // The layer field is a bit mask: 256 is 1 << 8, which matches the Gate's layer 8. The Decoy
    // names no layer and stands at the same x but nearer, at z 15, so a search that ignored the
    // mask would stop there.
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [
        {"name": "Belt", "components": [{"type": "ConveyorBeltController", "fields": {
            "_sectionGateLayer": 256, "_moveItemToBeltZOffset": 3, "_itemZSpeed": 20}}]},
        {"name": "Decoy", "transform": {"position": [-6.1, 0, 15]}, "components": [{"type": "BoxCollider"}]},
        {"name": "GateTrigger", "components": [{"type": "SectionGateSingle", "id": "single"}]},
        {"name": "Gate", "layer": 8, "transform": {"position": [-6.1, 0, 30]}, "components": [
            {"type": "BoxCollider"},
            {"type": "SectionGateController", "id": "gate",
             "fields": {"_singleGate": "single", "_availableSockets": ["socket"]}}]},
        {"name": "Socket", "id": "socket", "transform": {"position": [-4, 1, 32]}},
        {"name": "Orb", "tag": "Targetable", "components": [
            {"type": "BoxCollider", "id": "orbCollider", "fields": {"isTrigger": true}},
            {"type": "CollectableCatchorbBehavior", "id": "orb", "fields": {"_collider": "orbCollider",
                "_catchorbMaxLevel": 2,
                "_levelableCatchorbs": [{"damageRequiredToLevel": 10}, {"damageRequiredToLevel": 10}]}},
            {"type": "LiquidVolume", "id": "liquid"},
            {"type": "VimbleBallPrototype", "fields": {"_liquidVolume": "liquid", "_collectableCatchorb": "orb",
                "_liquidVolumeColors1": [[1, 0, 0, 1]], "_liquidVolumeColors2": [[0, 0, 1, 1]]}},
            {"type": "CollectableCatchorbView",
             "fields": {"_targetCatchorb": "orb", "_targetCatchorbLevelText": "level"}}],
         "children": [{"name": "Level", "components": [{"type": "Label", "id": "level"}]}]},
        {"name": "Lock", "components": [
            {"type": "CatchorbLockBehavior", "id": "lock", "fields": {"_targetCatchorb": "orb", "_hitsToBreakLock": 1}},
            {"type": "CatchOrbLockView", "fields": {"_targetBallLock": "lock", "_damageText": "counter"}}],
         "children": [{"name": "Counter", "components": [{"type": "Label", "id": "counter"}]}]},
        {"name": "Effector", "components": [
            {"type": "PlayerEffectorTrigger", "fields": {"_canAttackAfterPassing": true}}]},
        {"name": "Spinner", "components": [{"type": "SpinAnimator"}]}]})",
                                              "CaptureScene.json"));
    world.Step();
    auto* orb = world.FindFirst<CollectableCatchorbBehavior>();
    auto* lock = world.FindFirst<CatchorbLockBehavior>();
    ASSERT_TRUE(orb && lock);
    // The counter shows the hits still needed as a negative number, here 1 as "-1".
    EXPECT_EQ(world.Find("Lock/Counter")->GetComponent<engine::Label>()->Text(), "-1");
    EXPECT_EQ(world.Find("Orb/Level")->GetComponent<engine::Label>()->Text(), "Lv.1");
    EXPECT_FALSE(orb->GetIsActive());

    // One call is enough, since _hitsToBreakLock is 1; breaking the lock activates the Catchorb
    // within the call, with no Step between.
    lock->TakeDamage(3, nullptr);
    ASSERT_TRUE(orb->GetIsActive());
    // 5 of the 10 needed for the first level is a progress of 0.5, and the second that follows is
    // long enough for the liquid to reach it.
    orb->TakeDamage(5, nullptr);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(orb->GetComponent<engine::LiquidVolume>()->Level(), 0.5f);

    // Past the decoy on another layer to the gate: 3 ahead, then 20 a second to 2 short of 29.5.
    orb->SetIsActive(false);
    // From z 3 to 27.5 at 20 a second takes about 1.2 s, so 3 s leaves time for the move into the
    // socket as well.
    ConveyorBeltController::instance()->MoveItemToBelt(&orb->GetTransform());
    StepSeconds(3);
    auto* gate = world.FindFirst<SectionGateController>();
    ASSERT_EQ(gate->CollectedCatchorbs().size(), 1u);
    EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().Position(), engine::Vec3(-4, 1, 32)));
}

}  // namespace
}  // namespace capture_test
