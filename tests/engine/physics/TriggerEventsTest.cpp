/*
 * Checks which enter and exit events a world step raises, for whom and in what order. The objects
 * share one trace of short strings; a test changes the scene, steps the world and takes the trace,
 * so each comparison covers the events since the last one. The first tests pin down order,
 * filtering by kind, body and layer, and the silent ways of leaving. Others cover handlers that
 * deactivate or throw, game time, and bodies and movers passing through. The last ones aim at
 * missed movement: turning balls, re-parenting, and a long random run compared with a test of all
 * pairs.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Vec3;
using physics_test::MakeBox;
using physics_test::VolumeRecorder;
using Trace = std::vector<std::string>;

// Gives each test its own world and an empty trace.
class Triggers : public ::testing::Test {
protected:
    engine::Object* Box(const std::string& name, const Vec3& at, bool trigger) { return MakeBox(world, trace, name, at, trigger); }
    // Hands over the events and empties the trace in one go, so the next call returns only newer
    // ones.
    Trace Take() { return std::exchange(trace, {}); }

    engine::World world;
    Trace trace;
};

TEST_F(Triggers, EnterAndExitGoToBothObjectsInPairOrder) {
    Box("T1", {0, 0, 0}, true);
    Box("T2", {0, 0, 10}, true);
    engine::Object* s = Box("S", {0, 0, 50}, false);
    world.Step();
    EXPECT_TRUE(Take().empty());

    s->GetTransform().SetPosition({0, 0, 0.5f});
    world.Step();
    // The object created first hears of the pair first, then its partner.
    EXPECT_EQ(Take(), (Trace{"T1+S", "S+T1"}));
    world.Step();
    EXPECT_TRUE(Take().empty()) << "staying inside raises nothing";

    // Leaving one volume and entering another in the same frame: exits come first.
    s->GetTransform().SetPosition({0, 0, 10});
    world.Step();
    EXPECT_EQ(Take(), (Trace{"T1-S", "S-T1", "T2+S", "S+T2"}));
}

TEST_F(Triggers, SeveralPairsInCreationOrder) {
    // The step comes after all four exist and S has moved in, so all six pairs begin in one frame.
    // Along z the order would start with B at -0.2, which tells creation order apart from position
    // order.
    engine::Object* s = Box("S", {0, 0, 50}, false);
    Box("A", {0, 0, 0.2f}, true);
    Box("B", {0, 0, -0.2f}, true);
    Box("C", {0, 0, 0}, true);
    s->GetTransform().SetPosition({0, 0, 0});
    world.Step();
    // Pairs (S,A) (S,B) (S,C) (A,B) (A,C) (B,C), whatever their order along z.
    EXPECT_EQ(Take(), (Trace{"S+A", "A+S", "S+B", "B+S", "S+C", "C+S", "A+B", "B+A", "A+C", "C+A", "B+C", "C+B"}));
}

TEST_F(Triggers, WhichKindsOfPairRaiseEvents) {
    struct Case {
        bool aTrigger, bTrigger;
        bool events;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true}, Case{false, false, false}}) {
        // Each case has a world and trace of its own, so no pair carries over from the one before.
        engine::World w;
        Trace t;
        MakeBox(w, t, "A", {0, 0, 0}, c.aTrigger);
        MakeBox(w, t, "B", {0, 0.5f, 0}, c.bTrigger);
        w.Step();
        EXPECT_EQ(!t.empty(), c.events) << c.aTrigger << c.bTrigger;
    }
}

// A carries a solid box and a trigger sphere, and the child's trigger box has no body of its own,
// so it counts with A's. Each of these would otherwise form a pair of trigger and solid.
TEST_F(Triggers, CollidersOfOneObjectOrOneBodyDoNotMeet) {
    engine::Object* a = Box("A", {0, 0, 0}, false);
    a->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    a->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    engine::Object* child = world.CreateObject("Child", a);
    child->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    child->AddComponent<VolumeRecorder>(&trace);
    world.Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers, LayerMatrixDecides) {
    struct Case {
        int layerA, layerB;
        bool cutAB;
        bool events;
    };
    // The matrix works both ways: cutting 3 and 7 also silences 7 and 3. It cuts only that pair,
    // so two objects on layer 3 still meet.
    for (const Case& c : {Case{0, 0, false, true}, Case{3, 7, false, true}, Case{3, 7, true, false}, Case{7, 3, true, false},
                          Case{3, 3, true, true}}) {
        engine::World w;
        Trace t;
        w.GetSystem<engine::Physics>().SetLayerCollision(3, 7, !c.cutAB);
        // Layers are set before the first step, so no pair is ever judged by the default layer.
        MakeBox(w, t, "A", {0, 0, 0}, true)->SetLayer(c.layerA);
        MakeBox(w, t, "B", {0, 0.5f, 0}, false)->SetLayer(c.layerB);
        w.Step();
        EXPECT_EQ(!t.empty(), c.events) << c.layerA << "/" << c.layerB << " cut " << c.cutAB;
    }
    engine::ScopedLogCapture log;
    // Layers run from 0 to 31, so 32 is the first number out of range and gives a warning.
    world.GetSystem<engine::Physics>().SetLayerCollision(0, 32, false);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "0-31"));
}

TEST_F(Triggers, DisabledCollidersAndInactiveObjectsAreLeftOut) {
    engine::Object* t = Box("T", {0, 0, 0}, true);
    engine::Object* s = Box("S", {0, 0, 0.5f}, false);
    auto* tc = t->GetComponent<engine::BoxCollider>();
    // Disabled before the first step, so the overlap has not been told to anyone yet.
    tc->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(Take().empty());

    tc->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Trace{"T+S", "S+T"}));

    // Leaving by disabling or deactivating is silent; coming back while inside enters again.
    tc->SetEnabled(false);
    world.Step();
    tc->SetEnabled(true);
    // The pair was dropped without an exit, so the same overlap counts as a new one and is
    // announced again.
    world.Step();
    EXPECT_EQ(Take(), (Trace{"T+S", "S+T"}));
    s->SetActive(false);
    world.Step();
    EXPECT_TRUE(Take().empty());
    s->SetActive(true);
    world.Step();
    EXPECT_EQ(Take(), (Trace{"T+S", "S+T"}));

    // Destroyed while inside: no exit, and nothing is left pointing at it.
    s->Destroy();
    // The recorder on T would write "T-S" if an exit were raised. The count of 1 afterwards shows
    // that only T's collider is still registered.
    world.Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.GetSystem<engine::Physics>().ColliderCount(), 1u);
}

TEST_F(Triggers, DeactivationInsideAHandler) {
    // A (trigger), B (solid), C (trigger) all overlap: pairs (A,B) (A,C) (B,C) in that order.
    struct Case {
        std::string name;
        std::string victim;  // deactivated by A when B enters it
        // What the step still delivers once the victim is gone. With B as victim, B misses its
        // half of (A,B) and the pair (B,C) is dropped, but (A,C) goes on. With A as victim, B
        // isn't told of A and (A,C) is dropped, but (B,C) goes on.
        Trace expected;
        // Only the victim's pairs enter again; the pair between the other two never ended.
        Trace afterReturn;
    };
    const std::vector<Case> cases = {
        {"other side", "B", {"A+B", "A+C", "C+A"}, {"A+B", "B+A", "B+C", "C+B"}},
        {"itself", "A", {"A+B", "B+C", "C+B"}, {"A+B", "B+A", "A+C", "C+A"}},
    };
    for (const Case& c : cases) {
        engine::World w;
        Trace t;
        engine::Object* a = MakeBox(w, t, "A", {0, 0, 0}, true);
        // B and C are 0.6 apart, less than the box edge of 1, so they overlap each other as well
        // as A.
        engine::Object* b = MakeBox(w, t, "B", {0, 0, 0.3f}, false);
        MakeBox(w, t, "C", {0, 0, -0.3f}, true);
        engine::Object* victim = c.victim == "A" ? a : b;
        bool armed = true;
        // The recorder writes "A+B" before it calls this, so that entry appears in both expected
        // traces.
        a->GetComponent<VolumeRecorder>()->onEnter = [&](engine::Collider& other) {
            if (armed && other.Name() == "B") victim->SetActive(false);
        };
        w.Step();
        EXPECT_EQ(t, c.expected) << c.name;
        t.clear();
        w.Step();
        EXPECT_TRUE(t.empty()) << c.name << ": deactivation raises no exit";
        // Disarmed before the victim returns, because A meets B again then and would deactivate it
        // a second time.
        armed = false;
        victim->SetActive(true);
        w.Step();
        EXPECT_EQ(t, c.afterReturn) << c.name;
    }
}

// Fails on each enter event, to show what an error in one component does to the rest.
class Thrower : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(Triggers, AThrowingHandlerDoesNotStopTheStep) {
    engine::ScopedLogCapture log;
    engine::Object* a = world.CreateObject("A");
    a->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // Added ahead of the recorder on the same object, so the trace also shows that a later
    // component still gets its event after the throw.
    a->AddComponent<Thrower>();
    a->AddComponent<VolumeRecorder>(&trace);
    Box("B", {0, 0, 0.2f}, false);
    Box("C", {0, 0, -0.2f}, false);
    world.Step();
    // B and C overlap too, but both are solid and raise nothing. The rest of the pair and the pair
    // after it are still delivered.
    EXPECT_EQ(Take(), (Trace{"A+B", "B+A", "A+C", "C+A"}));
    // One exception for B entering and one for C.
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "OnVolumeEntered"));
}

TEST_F(Triggers, OncePerFrameWithGameTimeAndNothingAtTimeScaleZero) {
    engine::Object* t = Box("T", {0, 0, 0}, true);
    engine::Object* s = Box("S", {0, 0, 5}, false);
    auto* body = s->AddComponent<engine::Rigidbody>();
    body->SetVelocity({0, 0, -10});
    body->SetUseGravity(false);
    world.GetTime().SetTimeScale(0);
    // S is put inside T while time stands still: the overlap is real, but it must wait for a frame
    // in which time passes.
    s->GetTransform().SetPosition({0, 0, 0});
    world.Step(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(s->GetTransform().Position(), Vec3(0, 0, 0)) << "bodies stand still";
    EXPECT_EQ(world.GetSystem<engine::Physics>().SubStepCount(), 0);

    world.GetTime().SetTimeScale(1);
    // Stopped, so the body stays where it was placed when time runs again.
    body->SetVelocity({0, 0, 0});
    // One frame of 1/60 s is shorter than a fixed step of 0.02 s, yet the events arrive: they go
    // with the frame, not with the fixed steps.
    world.Step();
    EXPECT_EQ(Take(), (Trace{"T+S", "S+T"}));
    t->GetTransform().SetPosition({0, 0, 100});
    world.Step();
    EXPECT_EQ(Take(), (Trace{"T-S", "S-T"}));
}

TEST_F(Triggers, BodiesAndMoversCarryTheirCollidersThroughVolumes) {
    Box("Zone", {0, 5, 0}, true);
    engine::Object* falling = world.CreateObject("Falling");
    falling->GetTransform().SetPosition({0, 8, 0});
    falling->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    falling->AddComponent<engine::Rigidbody>();
    falling->AddComponent<VolumeRecorder>(&trace);
    // The ball touches the zone while its centre is between y = 5.75 and 4.25. It arrives at about
    // 8.6 units per second, some 0.17 per fixed step, so it can't jump across; after two seconds
    // it is far below.
    world.Step(120);
    EXPECT_EQ(Take(), (Trace{"Zone+Falling", "Falling+Zone", "Zone-Falling", "Falling-Zone"}));

    world.GetSystem<engine::Physics>().SetGroundPlane(0);
    // Placed at z = 3, clear of the earlier zone at z = 0, so the walker meets only the gate.
    Box("Gate", {0, 1, 3}, true);
    engine::Object* walker = world.CreateObject("Walker");
    walker->GetTransform().SetPosition({-5, 5, 3});
    auto* mover = walker->AddComponent<engine::CharacterMover>();
    walker->AddComponent<VolumeRecorder>(&trace);
    for (int i = 0; i < 120; ++i) {
        // Moves before the step, so the events of a frame see the new place. At 5 per second for
        // two seconds the walker goes from x = -5 to about x = 5, right through the gate at 0.
        mover->SimpleMove({5, 0, 0});
        world.Step();
    }
    EXPECT_EQ(Take(), (Trace{"Gate+Walker", "Walker+Gate", "Gate-Walker", "Walker-Gate"}));
    EXPECT_TRUE(mover->IsGrounded());
}

// A ball turning about its own centre keeps its volume, so the physics step skips it; whatever
// else moves it (an offset centre, a turning parent, a move after turns) must still be seen.
TEST_F(Triggers, TurningBallsMoveOnlyWhenTheirVolumeMoves) {
    // Covers z from -1.5 to -0.5 around (1, 1, -1), the point to which the turns below bring the
    // coin, the offset ball and the child.
    Box("Zone", {1, 1, -1}, true);
    const engine::Quat halfTurn = engine::math::Euler(0, 180, 0);
    auto ball = [&](const std::string& name, engine::Object* parent, const Vec3& at, const Vec3& center) {
        engine::Object* o = world.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(at);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.25f);
        sphere->SetCenter(center);
        o->AddComponent<VolumeRecorder>(&trace);
        return o;
    };
    // The object stands at z = 1 with its ball 2 further on, at z = 3. A half turn about y flips
    // that offset, putting the ball at z = -1 though the object's position stays the same.
    engine::Object* offset = ball("Offset", nullptr, {1, 1, 1}, {0, 0, 2});
    engine::Object* parent = world.CreateObject("Parent");
    parent->GetTransform().SetPosition({1, 1, 1});
    // Reaches the same places as the offset ball, but through its parent's turn. The two coincide
    // at times, which raises nothing since both are solid.
    ball("Child", parent, {0, 0, 2}, Vec3(0));
    engine::Object* spinner = ball("Spinner", nullptr, {0, 1, 3}, Vec3(0));  // x = 0 in the middle lane
    world.Step();
    EXPECT_TRUE(Take().empty());

    // A coin's ball sits above its pivot and spins about the upright axis through it.
    engine::Object* coin = ball("Coin", nullptr, {1, 1, 0}, {0, 1, 0});
    world.Step();
    for (int i = 0; i < 5; ++i) {
        spinner->GetTransform().Rotate({0, 37, 11});
        coin->GetTransform().Rotate({0, 37, 0});
        world.Step();
    }
    EXPECT_TRUE(Take().empty()) << "balls spinning in place meet nothing new";
    // This turn takes the local up direction to -z, moving the centre from (1, 2, 0) to (1, 1,
    // -1).
    coin->GetTransform().SetLocalRotation(engine::math::Euler(-90, 0, 0));  // tipped over: the ball swings into the zone
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone+Coin", "Coin+Zone"}));

    offset->GetTransform().SetLocalRotation(halfTurn);  // its centre swings to the zone
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone+Offset", "Offset+Zone"}));
    parent->GetTransform().SetLocalRotation(halfTurn);  // carries the child to the zone
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone+Child", "Child+Zone"}));
    // The centre lands on the zone's face at x = 0.5, so the ball is half inside. This move
    // follows five turns that left its volume alone and must not be lost with them.
    spinner->GetTransform().SetPosition({0.5f, 1, -1});
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone+Spinner", "Spinner+Zone"}));
    // Nothing is taken from the trace during these turns, so the comparison below also shows that
    // spinning inside raises neither an exit nor a second enter.
    for (int i = 0; i < 5; ++i) {
        spinner->GetTransform().Rotate({0, 37, 11});
        world.Step();
    }
    spinner->GetTransform().SetPosition({0, 1, 3});
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone-Spinner", "Spinner-Zone"}));
}

// Turns of a lone ball about its centre go unreported; a collider that comes below it later, made
// there or moved there, is carried by those turns all the same.
TEST_F(Triggers, ASpinningBallCarriesCollidersThatComeBelowIt) {
    Box("Zone", {0, 1, -2}, true);
    auto ball = [&](const std::string& name, engine::Object* parent, const Vec3& at) {
        engine::Object* o = world.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(at);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        o->AddComponent<VolumeRecorder>(&trace);
        return o;
    };
    // Turns the ball a little in each of three frames, ending at 20 degrees, so that it has a run
    // of turns behind it before the next change.
    const auto spinUntilQuiet = [&](engine::Object* spinner) {
        for (int i = 0; i < 3; ++i) {
            spinner->GetTransform().SetLocalRotation(engine::math::Euler(0, 10.0f * static_cast<float>(i), 0));
            world.Step();
        }
    };
    engine::Object* made = ball("Made", nullptr, {0, 1, 0});
    spinUntilQuiet(made);
    // Created under the ball after it has been spinning. With the parent at 20 degrees, the rider
    // starts out near z = 1.9, well away from the zone.
    ball("Rider", made, {0, 0, 2});
    world.Step();
    // The half turn swings the rider from the far side to (0, 1, -2), the middle of the zone,
    // while the parent's own volume stays where it was.
    made->GetTransform().SetLocalRotation(engine::math::Euler(0, 180, 0));
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone+Rider", "Rider+Zone"}));

    // The same check for a collider that already exists: both balls start as separate roots, and
    // the rider is put under the other one only later.
    engine::Object* moved = ball("Moved", nullptr, {5, 1, 0});
    engine::Object* rider = ball("Rider2", nullptr, {5, 1, 2});
    spinUntilQuiet(moved);
    moved->GetTransform().SetLocalRotation(engine::math::Identity());
    moved->GetTransform().SetLocalPosition({0, 1, 0});
    world.Step();
    EXPECT_EQ(Take(), Trace{});
    // The local position is set right after, so the rider sits 2 along the parent's z whatever
    // place it had before.
    rider->GetTransform().SetParent(moved, false);
    rider->GetTransform().SetLocalPosition({0, 0, 2});
    spinUntilQuiet(moved);
    // Drops whatever the spinning may have raised; only the half turn that follows is under test.
    Take();
    moved->GetTransform().SetLocalRotation(engine::math::Euler(0, 180, 0));
    world.Step();
    EXPECT_EQ(Take(), (Trace{"Zone+Rider2", "Rider2+Zone"}));
}

// Over frames of moves, trigger flips, layer changes, re-parenting and colliders switched off and
// on (some on and off again before the frame runs, as pooled things are), the pairs told by enter
// and exit events must be exactly those that a test of every pair finds.
TEST(TriggerBroadPhase, AgreesWithTestingEveryPair) {
    engine::World world;
    auto& physics = world.GetSystem<engine::Physics>();
    engine::Random random(7);
    // Every collider, in creation order. Index and name belong together, and no object is
    // destroyed, so the pointers hold for the whole run.
    std::vector<engine::Collider*> colliders;
    std::vector<engine::Object*> roots;
    Trace trace;
    // Poses are long in z and narrow in x and y, and the scales differ per axis. For a child the
    // values are local, so its parent's pose comes on top.
    auto randomPose = [&](engine::Transform& t) {
        t.SetLocalPosition({random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(0.0f, 60.0f)});
        t.SetLocalRotation(engine::math::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)));
        t.SetLocalScale(Vec3(random.Range(0.5f, 1.5f), random.Range(0.5f, 1.5f), random.Range(0.5f, 1.5f)));
    };
    for (int i = 0; i < 300; ++i) {
        // Every third object is a root, which makes the boxes roots and the spheres and capsules
        // children at first. The upper bound of the integer range has to be exclusive, as the
        // result is used as an index.
        engine::Object* parent = i % 3 == 0 || roots.empty() ? nullptr : roots[random.Range(0, static_cast<int>(roots.size()))];
        engine::Object* o = world.CreateObject("O" + std::to_string(i), parent);
        o->SetLayer(random.Range(0, 3));
        if (!parent) roots.push_back(o);
        randomPose(o->GetTransform());
        // Keeps a child near its root: a local z of up to 60 shrinks to 12 at most.
        if (parent) o->GetTransform().SetLocalPosition(o->GetTransform().LocalPosition() * 0.2f);
        engine::Collider* c = nullptr;
        switch (i % 3) {
            case 0: c = o->AddComponent<engine::BoxCollider>(); break;
            case 1: c = o->AddComponent<engine::SphereCollider>(); break;
            default: {
                auto* cap = o->AddComponent<engine::CapsuleCollider>();
                cap->SetDirection(static_cast<engine::CapsuleDirection>(random.Range(0, 3)));
                c = cap;
            }
        }
        c->SetIsTrigger(random.Range(0, 2) == 0);
        o->AddComponent<VolumeRecorder>(&trace);
        colliders.push_back(c);
    }

    // The pairs currently inside according to the events. It lives across frames, unlike the
    // expected set, which is rebuilt in each.
    std::set<std::pair<std::string, std::string>> told;
    for (int frame = 0; frame < 12; ++frame) {
        // Frame 0 tests the scene as built; changes begin with the next one.
        if (frame > 0) {
            for (int k = 0; k < 20; ++k) randomPose(colliders[random.Range(0, 300)]->GetTransform());
            for (int k = 0; k < 3; ++k) randomPose(roots[random.Range(0, static_cast<int>(roots.size()))]->GetTransform());
            for (int k = 0; k < 5; ++k) {
                engine::Collider* c = colliders[random.Range(0, 300)];
                c->SetIsTrigger(!c->IsTrigger());
            }
            for (int k = 0; k < 5; ++k) colliders[random.Range(0, 300)]->GetObject().SetLayer(random.Range(0, 3));
            for (int k = 0; k < 4; ++k) {
                // Odd k detaches the object, even k puts it under one of the first roots. Those
                // may have gained parents themselves by now, so a candidate that is the object
                // itself or lies below it is refused, or the hierarchy would form a loop.
                engine::Transform& t = colliders[random.Range(0, 300)]->GetTransform();
                engine::Object* parent = k % 2 ? nullptr : roots[random.Range(0, static_cast<int>(roots.size()))];
                if (!parent || (parent != &t.GetObject() && !parent->GetTransform().IsChildOf(t)))
                    t.SetParent(parent, k % 4 == 0);
            }
            for (int k = 0; k < 8; ++k) {
                engine::Collider* c = colliders[random.Range(0, 300)];
                const bool was = c->Enabled();
                // Switching off leaves without exit events; a return overlaps afresh.
                if (was) std::erase_if(told, [&](const auto& pair) { return pair.first == c->Name() || pair.second == c->Name(); });
                c->SetEnabled(!was);
                // For k = 0, 3 and 6 the collider is moved and put back as it was before the step
                // runs. One that was on goes off and on, and one that was off goes on and off,
                // with no frame in between.
                if (k % 3 == 0) {
                    randomPose(c->GetTransform());
                    c->SetEnabled(was);
                }
            }
        }
        // Cut halfway through and left so: pairs of layers 1 and 2 that were inside must now leave
        // by exit events, or the told set keeps them.
        if (frame == 4) physics.SetLayerCollision(1, 2, false);
        world.Step();
        for (const std::string& line : trace) {
            // The names are "O" and a number, so the first sign found is the separator.
            const auto sign = line.find_first_of("+-");
            std::string a = line.substr(0, sign);
            std::string b = line.substr(sign + 1);
            // Both sides report each pair, so the names are sorted to make one entry: "O7+O12" and
            // "O12+O7" both become (O12, O7), in text order.
            if (b < a) std::swap(a, b);
            if (line[sign] == '+') told.insert({a, b});
            else told.erase({a, b});
        }
        trace.clear();

        std::vector<engine::CollisionShape> shapes;
        // Taken after the step, from the same final poses, and only once per collider rather than
        // for each of the 44850 pairs.
        for (engine::Collider* c : colliders) shapes.push_back(c->WorldShape());
        std::set<std::pair<std::string, std::string>> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                engine::Collider* a = colliders[i];
                engine::Collider* b = colliders[j];
                // These checks repeat the rules for a pair: both enabled, at least one trigger,
                // layers that collide, shapes that overlap. Objects have one collider and no rigid
                // body, so the rule about sharing an object or a body isn't needed.
                if (!a->Enabled() || !b->Enabled()) continue;
                if (!a->IsTrigger() && !b->IsTrigger()) continue;
                if (!physics.LayersCollide(a->GetObject().Layer(), b->GetObject().Layer())) continue;
                if (!shapes[i].Overlaps(shapes[j])) continue;
                std::string na = a->Name();
                std::string nb = b->Name();
                if (nb < na) std::swap(na, nb);
                expected.insert({na, nb});
            }
        // Without a fair number of overlaps, two nearly empty sets would agree and prove little.
        ASSERT_GT(expected.size(), 20u) << "the fixture should have overlaps to find";
        // Stops at the first frame that differs, because the told set is carried on and would
        // spoil the later comparisons too.
        ASSERT_EQ(told, expected) << "frame " << frame;
    }
}

}  // namespace
