/*
 * Puts players into speed zones and checks that a zone holds their speed at base plus its amount,
 * then gives the base back on leaving. Most tests call the volume callbacks directly with the
 * player's collider; one lets the physics deliver them. Speed, maximum and the change lock live in
 * the player's configuration, which overlapping zones share, so the tests also cover two zones at
 * once and a player destroyed while held.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/runner/pickups/ConveyerBeltView.h"
#include "game/runner/pickups/SpeedEffectorController.h"
#include "game/shell/InLevelController.h"
#include "tests/game/runner/character/CharacterFixture.h"

namespace character_test {
namespace {

// Zones are entered and left by hand, between frames, except where the physics is the point.
class SpeedZones : public CharacterTest {
protected:
    // The collider is a trigger, so it reports overlaps without blocking. The default z of 100 is
    // far from z 10 and z 30, where the physics test puts its player.
    SpeedEffectorController* Zone(float speedToAdd, float z = 100) {
        engine::Object* o = world.CreateObject("Zone");
        o->GetTransform().SetPosition({0, 0, z});
        o->GetTransform().SetLocalScale({4, 1, 4});
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* zone = o->AddComponent<SpeedEffectorController>();
        zone->SetSpeedToAdd(speedToAdd);
        return zone;
    }
    engine::Collider& Body(PlayerController& p) { return *p.GetComponent<engine::Collider>(); }
    static float Speed(PlayerController& p) { return p.PlayerConfiguration().CurrentSpeed(); }
    static float Max(PlayerController& p) { return p.PlayerConfiguration().CurrentMaxSpeed(); }
};

TEST_F(SpeedZones, EnteringHoldsBasePlusAmountAndLeavingDropsToBaseMidClimb) {
    struct Case {
        float baseSpeed, speedToAdd, held;
    };
    // 5 + 1 is held at 6 and 0 + 1 at 1, but 2 - 9 = -7 is held at 1: a slowing zone does not push
    // the speed below 1.
    for (const Case c : {Case{5, 1, 6}, Case{0, 1, 1}, Case{2, -9, 1}}) {
        SCOPED_TRACE(testing::Message() << "base " << c.baseSpeed << " amount " << c.speedToAdd);
        PlayerController* p = MakePlayer(c.baseSpeed);
        InLevelController::RunningState.Raise();
        SpeedEffectorController* zone = Zone(c.speedToAdd);
        zone->OnVolumeEntered(Body(*p));
        EXPECT_EQ(Speed(*p), c.held);
        EXPECT_EQ(Max(*p), c.held);
        EXPECT_FALSE(p->PlayerConfiguration().CanChangeSpeed());
        // The climb sees the speed at its maximum and stops pushing it.
        world.Step();
        EXPECT_EQ(Speed(*p), c.held);

        zone->OnVolumeExited(Body(*p));
        // The stored base has to come back, not the held speed less the amount: in the third case
        // 1 + 9 would give 10 instead of 2.
        EXPECT_EQ(Speed(*p), c.baseSpeed);
        EXPECT_EQ(Max(*p), c.baseSpeed);
        EXPECT_TRUE(p->PlayerConfiguration().CanChangeSpeed());
        p->GetObject().Destroy();
        zone->GetObject().Destroy();
        world.Step();
    }
}

TEST_F(SpeedZones, TheBeltWorksThroughThePhysicsOnThePlayerTagOnly) {
    PlayerController* p = MakePlayer(5);
    SpeedEffectorController* zone = Zone(2, 10);
    engine::Object* stranger = world.CreateObject("Stranger");
    stranger->SetTag("Enemy");
    stranger->AddComponent<engine::BoxCollider>();
    stranger->GetTransform().SetPosition({0, 0, 10});
    // The stranger stands in the middle of the zone during this step, so its tag is what keeps the
    // zone idle.
    world.Step();
    EXPECT_FALSE(zone->CanEffectSpeed());

    p->GetTransform().SetPosition({0, 0, 10});
    world.Step();
    EXPECT_TRUE(zone->CanEffectSpeed());
    EXPECT_EQ(zone->RememberedPlayer(), p);
    EXPECT_EQ(Speed(*p), 7.0f);
    // z 30 is well outside the zone around z 10, so this step reports the exit and 5 + 2 = 7 falls
    // back to 5.
    p->GetTransform().SetPosition({0, 0, 30});
    world.Step();
    EXPECT_EQ(Speed(*p), 5.0f);
    EXPECT_FALSE(zone->CanEffectSpeed());
}

TEST_F(SpeedZones, ASecondZoneWaitsForTheFirstHoldAndOnlyAppliesIfStillInside) {
    for (const bool stillInside : {true, false}) {
        SCOPED_TRACE(stillInside ? "still inside" : "left both");
        PlayerController* p = MakePlayer(5);
        SpeedEffectorController* first = Zone(1);
        SpeedEffectorController* second = Zone(3);
        first->OnVolumeEntered(Body(*p));
        second->OnVolumeEntered(Body(*p));
        world.Step();
        // The first zone's 5 + 1 stands; the second neither replaces it with 8 nor adds up to 9.
        EXPECT_EQ(Speed(*p), 6.0f);

        first->OnVolumeExited(Body(*p));
        if (!stillInside) second->OnVolumeExited(Body(*p));
        // Leaving the first zone restores the base at once. The waiting zone takes its turn in the
        // next step, where 5 + 3 gives 8 if the player is still inside.
        EXPECT_EQ(Speed(*p), 5.0f);
        world.Step();
        EXPECT_EQ(Speed(*p), stillInside ? 8.0f : 5.0f);
        EXPECT_EQ(p->PlayerConfiguration().CanChangeSpeed(), !stillInside);
        for (auto* o : {&p->GetObject(), &first->GetObject(), &second->GetObject()}) o->Destroy();
        world.Step();
    }
}

TEST_F(SpeedZones, LeavingDuringAKnockBackStillResetsTheSpeed) {
    PlayerController* p = MakePlayer(5);
    InLevelController::RunningState.Raise();
    SpeedEffectorController* zone = Zone(1);
    zone->OnVolumeEntered(Body(*p));
    p->GetKnockedBack(1);
    zone->OnVolumeExited(Body(*p));
    // Leaving resets the speed without ending the knock-back: the state is still Damaged.
    EXPECT_EQ(StateOf(*p), EState::Damaged);
    EXPECT_EQ(Speed(*p), 5.0f);
    EXPECT_EQ(Max(*p), 5.0f);
}

TEST_F(SpeedZones, AZoneOutlivesItsCharacterAndIgnoresATaggedBodyWithoutOne) {
    PlayerController* p = MakePlayer(5);
    SpeedEffectorController* first = Zone(1);
    SpeedEffectorController* waiting = Zone(2);
    first->OnVolumeEntered(Body(*p));
    waiting->OnVolumeEntered(Body(*p));
    p->GetObject().Destroy();
    world.Step();
    // This extra frame runs the waiting zone with its character gone; the remembered pointer must
    // then read null, not dangle.
    world.Step();
    EXPECT_EQ(waiting->RememberedPlayer(), nullptr);

    engine::Object* impostor = world.CreateObject("Impostor");
    impostor->SetTag("Player");
    auto* c = impostor->AddComponent<engine::BoxCollider>();
    engine::ScopedLogCapture log;
    // The tag alone does not arm a zone: the missing controller gives a warning, and the exit that
    // follows has to cope with nobody remembered.
    waiting->OnVolumeEntered(*c);
    waiting->OnVolumeExited(*c);
    EXPECT_FALSE(waiting->CanEffectSpeed());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "has no PlayerController"));
}

TEST_F(SpeedZones, BeltsScrollTheirTexturesInOppositeDirections) {
    auto* zoneBelt = world.CreateObject("ZoneBelt")->AddComponent<engine::MeshRenderer>();
    auto* viewBelt = world.CreateObject("ViewBelt")->AddComponent<engine::MeshRenderer>();
    Zone(1)->SetConveyorBeltMeshRenderer(zoneBelt);
    auto* view = world.CreateObject("View")->AddComponent<ConveyerBeltView>();
    view->SetConveyorBeltMeshRenderer(viewBelt);
    world.CreateObject("Bare")->AddComponent<ConveyerBeltView>();  // no renderer: nothing to scroll
    Steps(60);
    // The belts differ in rate as well as direction: the same 60 frames bring one to -0.9 and the
    // other to 1.0.
    EXPECT_NEAR(zoneBelt->MaterialInstance().MainTextureOffset().y, -0.9f, 1e-3f);
    EXPECT_NEAR(viewBelt->MaterialInstance().MainTextureOffset().y, 1.0f, 1e-3f);
    EXPECT_EQ(zoneBelt->MaterialInstance().MainTextureOffset().x, 0.0f);
}

}  // namespace
}  // namespace character_test
