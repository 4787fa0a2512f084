/*
 * Follows a captured Catchorb from its landing on the belt to a gate's socket, and the ways that
 * trip can end early: no gate ahead, a collider that is no gate, no free socket, or the Catchorb
 * destroyed on the way. The first test starts the trip by contact with the character; the other
 * rides hand a transform straight to the belt controller. The tests then step the world and read
 * the orb's position and the gate's free sockets and collected Catchorbs. The last test covers the
 * gate's trigger instead.
 */
#include <cmath>
#include <vector>

#include "game/creatures/SectionGateController.h"
#include "game/creatures/SectionGateSingle.h"
#include "tests/game/capture/CaptureFixture.h"

namespace capture_test {
namespace {

class BeltTest : public CaptureTest {
protected:
    // A gate whose unit-box collider stands on the belt line at z (its front face at z - 0.5),
    // with sockets beside it.
    SectionGateController* MakeGate(float z, int sockets) {
        engine::Object* o = world.CreateObject("Gate");
        o->GetTransform().SetPosition({ConveyorBeltController::kBeltX, 0, z});
        o->AddComponent<engine::BoxCollider>();
        auto* gate = o->AddComponent<SectionGateController>();
        std::vector<engine::Ref<engine::Object>> list;
        for (int i = 0; i < sockets; ++i) {
            engine::Object* s = world.CreateObject("Socket");
            // For a gate at 40 the first socket stands at (-4, 1, 42). Its x is off the belt line,
            // which is what lets OnBelt tell a jump from a ride.
            s->GetTransform().SetPosition({-4, 1, z + 2.0f + static_cast<float>(i)});
            list.emplace_back(s);
        }
        gate->SetAvailableSockets(list);
        auto* single = world.CreateObject("GateTrigger")->AddComponent<SectionGateSingle>();
        gate->SetSingleGate(single);
        return gate;
    }

    // The orb comes back not yet started, so the tests step the world once before sending it off.
    CollectableCatchorbBehavior* OrbAt(float z) {
        CollectableCatchorbBehavior* orb = MakeCatchorb({10, 10}, 2, {0, 0, z});
        orb->SetIsActive(false);  // captured: out of reach of the bullets and the character
        return orb;
    }

    static bool OnBelt(const CollectableCatchorbBehavior& orb) {
        return engine::math::Approximately(orb.GetTransform().Position().x, ConveyorBeltController::kBeltX);
    }
};

TEST_F(BeltTest, CapturedCatchorbRidesToTwoShortOfTheGateThenJumpsIntoTheFirstSocket) {
    MakePlayer(1);
    SectionGateController* gate = MakeGate(40, 2);
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 10}, 2, {0, 0, 10});
    world.Step();
    // No damage left means full progress at level 1, so creature level 5, which beats the queue's
    // level 1 and allows the capture.
    orb->SetDamageToNextLevel(0);
    orb->OnVolumeEntered(*playerCollider);

    StepSeconds(0.5);
    EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().Position(), engine::Vec3(-6.1f, 0, 12)));
    // Along the belt at 10 a second (with the default out-quad ease, so 2.75 s for the 27.5 units
    // to the collider's face at 39.5) until it is 2 short of it, at about 2.0 s.
    const double rideStart = world.GetTime().GameTime();
    float lastZ = 0;
    // The 5 seconds keep a stuck ride from looping forever. lastZ is read before each step, so it
    // ends as the last place still on the belt line.
    while (OnBelt(*orb) && world.GetTime().GameTime() - rideStart < 5) {
        lastZ = orb->GetTransform().Position().z;
        world.Step();
    }
    EXPECT_GT(lastZ, 37.5f);
    EXPECT_LE(lastZ, 37.5f + 10.0f / 60 + 1e-3f);
    // Out-quad leaves (1 - t / 2.75) squared of the way to go, so 2 of the 27.5 units are left at
    // about 2.01 s.
    EXPECT_NEAR(world.GetTime().GameTime() - rideStart, 2.75 * (1 - std::sqrt(2 / 27.5)), 0.05);
    // The socket is taken at take-off, while the Catchorb counts as collected once it has landed.
    EXPECT_EQ(gate->AvailableSockets().size(), 1u);
    EXPECT_TRUE(gate->CollectedCatchorbs().empty());  // in the air

    StepSeconds(0.5);
    EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().Position(), engine::Vec3(-4, 1, 42)));
    ASSERT_EQ(gate->CollectedCatchorbs().size(), 1u);
    EXPECT_EQ(gate->CollectedCatchorbs()[0].Get(), orb);
}

TEST_F(BeltTest, WithoutAGateAheadTheCatchorbStaysWhereItLanded) {
    MakeGate(5, 1);  // behind it
    CollectableCatchorbBehavior* orb = OrbAt(10);
    world.Step();
    ConveyorBeltController::instance()->MoveItemToBelt(&orb->GetTransform());
    StepSeconds(2);
    EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().Position(), engine::Vec3(-6.1f, 0, 12)));
}

TEST_F(BeltTest, ACollidersWithoutAGateStopsTheRideThere) {
    engine::Object* wall = world.CreateObject("Wall");
    wall->GetTransform().SetPosition({ConveyorBeltController::kBeltX, 0, 20});
    wall->AddComponent<engine::BoxCollider>();
    CollectableCatchorbBehavior* orb = OrbAt(0);
    world.Step();
    engine::ScopedLogCapture log;
    ConveyorBeltController::instance()->MoveItemToBelt(&orb->GetTransform());
    StepSeconds(3);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "has no SectionGateController"));
    EXPECT_TRUE(OnBelt(*orb));
    // The wall's face is at 19.5, so the stop is due at 17.5; the tolerance covers the distance of
    // one frame.
    EXPECT_NEAR(orb->GetTransform().Position().z, 17.5f, 0.2f);
}

TEST_F(BeltTest, GateWithNoFreeSocketDestroysTheCatchorb) {
    SectionGateController* gate = MakeGate(20, 1);
    CollectableCatchorbBehavior* first = OrbAt(0);
    CollectableCatchorbBehavior* second = OrbAt(-1);
    world.Step();
    engine::Ref<CollectableCatchorbBehavior> firstRef(first);
    engine::Ref<CollectableCatchorbBehavior> secondRef(second);
    ConveyorBeltController::instance()->MoveItemToBelt(&first->GetTransform());
    // Landing at z = 2 and z = 1, they have 17.5 and 18.5 units to the gate's face, so the first
    // gets there about 0.08 s sooner and takes the one socket.
    ConveyorBeltController::instance()->MoveItemToBelt(&second->GetTransform());
    StepSeconds(3);
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef);
    ASSERT_EQ(gate->CollectedCatchorbs().size(), 1u);
    EXPECT_EQ(gate->CollectedCatchorbs()[0], firstRef);
}

TEST_F(BeltTest, CatchorbsDestroyedOnTheWayAreSimplyGone) {
    SectionGateController* gate = MakeGate(20, 2);
    CollectableCatchorbBehavior* landing = OrbAt(0);
    CollectableCatchorbBehavior* riding = OrbAt(-30);
    world.Step();
    ConveyorBeltController::instance()->MoveItemToBelt(&landing->GetTransform());
    ConveyorBeltController::instance()->MoveItemToBelt(&riding->GetTransform());
    // The first leaves the belt for its socket at about 1.7 s; the second rides until about 4.3 s.
    StepSeconds(1.9);
    ASSERT_FALSE(OnBelt(*landing));  // in the air to its socket
    ASSERT_TRUE(OnBelt(*riding));
    landing->GetObject().Destroy();
    riding->GetObject().Destroy();
    // Runs past 4.3 s, when the second would have reached the gate.
    StepSeconds(3);
    EXPECT_TRUE(gate->CollectedCatchorbs().empty());
    // The Catchorb lost in the air had already taken its socket, and that one does not come back;
    // the rider had taken none.
    EXPECT_EQ(gate->AvailableSockets().size(), 1u);
}

TEST_F(BeltTest, GateTriggerReportsTheCharacterOnceAndStartsNothingWhenEmpty) {
    MakePlayer(1);
    SectionGateController* gate = MakeGate(40, 1);
    world.Step();
    std::vector<PlayerController*> reported;
    auto* single = world.FindFirst<SectionGateSingle>();
    auto s = single->PlayerTriggered.Subscribe([&](PlayerController* p) { reported.push_back(p); });
    // Counted before the trigger fires, so routines already running from the setup don't matter
    // and the comparison shows what the trigger adds.
    const std::size_t routines = world.Routines().Count();
    single->OnVolumeEntered(*playerCollider);
    EXPECT_EQ(reported, std::vector<PlayerController*>{player});
    EXPECT_FALSE(single->GetObject().ActiveSelf());
    EXPECT_EQ(world.Routines().Count(), routines);
    EXPECT_TRUE(gate->CollectedCatchorbs().empty());
}

}  // namespace
}  // namespace capture_test
