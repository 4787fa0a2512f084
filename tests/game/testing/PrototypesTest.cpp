/*
 * Runs the prototype gameplay components in a simulated world: a zone that fills a counter,
 * joystick movement, the older hand tutorials and a jump cinematic. A fixture constructor builds
 * the scene and steps the world so that the components are running before the test body begins.
 * Tests then move objects, send pointer input, raise input events or set flags, advance time with
 * Seconds or single steps, and read the resulting state. The input events are static and outlive a
 * world, so the base fixture clears them after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/InputController.h"
#include "game/testing/DragTutorial.h"
#include "game/testing/HoldTutorial.h"
#include "game/testing/ProgressBarViewBase.h"
#include "game/testing/SimpleAnimationController.h"
#include "game/testing/SimpleMovementController.h"
#include "game/testing/Test.h"
#include "game/testing/TutorialController.h"
#include "game/testing/WerewolfHumanAnimations.h"

namespace {

using engine::Vec3;

// Builds a controller from the given states plus one any-state transition per trigger. A trigger
// only works if `states` holds a state of the same name. The order of `states` matters: the
// cinematic fixture lists "Next" first and its test expects the animator to start there. The
// "IsRunning" parameter is added even when no trigger is given, because the movement tests read
// and write it.
std::shared_ptr<engine::AnimatorController> Controller(const std::vector<std::string>& triggers,
                                                       const std::vector<engine::AnimatorState>& states) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Test";
    c->parameters.push_back({"IsRunning", engine::AnimatorParameterType::Bool});
    for (const auto& s : states) c->states.push_back(s);
    // Each trigger leads from any state to the state of the same name.
    for (const auto& t : triggers) {
        c->parameters.push_back({t, engine::AnimatorParameterType::Trigger});
        engine::AnimatorTransition tr;
        tr.fromAnyState = true;
        tr.to = t;
        tr.conditions.push_back({engine::AnimatorConditionMode::If, t, 0});
        c->transitions.push_back(tr);
    }
    return c;
}

engine::AnimatorState State(const std::string& name, float length, bool loop = false) {
    engine::AnimatorState s;
    s.name = name;
    s.clip.name = name;
    s.clip.length = length;
    s.clip.loop = loop;
    return s;
}

// The destructor body runs before the members are destroyed, so event handlers are dropped while
// the world still exists. The world is declared after the log and is therefore destroyed first,
// which keeps the log capture in place during the world's teardown.
class PrototypeTest : public ::testing::Test {
protected:
    ~PrototypeTest() override { engine::detail::EventBase::ClearAll(); }
    // Converts seconds to whole steps at 60 a second. Adding 0.5 rounds to the nearest step, so a
    // product just under a whole number doesn't lose one: 0.55 gives 33 steps, and 0.225 gives
    // 13.5, which becomes 14.
    void Seconds(double s) { world.Step(static_cast<int>(s * 60.0 + 0.5)); }
    engine::ScopedLogCapture log;
    engine::World world;
};

// --- fill-counter zone ---------------------------------------------------------------------

class CountingZone : public ProgressBarViewBase {
public:
    int fills = 0;
    void PlayBarFilledAction() override { ++fills; }
};

// One trigger zone and one character tagged "Player". Tests move the character in and out with
// Enter and Leave, both of which step the world once so that the contact change is handled before
// the next check.
class FillZoneTest : public PrototypeTest {
protected:
    FillZoneTest() {
        engine::Object* z = world.CreateObject("Zone");
        z->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        zone = z->AddComponent<CountingZone>();
        player = world.CreateObject("Character");
        player->SetTag("Player");
        player->AddComponent<engine::BoxCollider>();
        // Both objects start at the origin, where they would overlap. Moving the character away
        // before the first step means that the first Enter is a real entry.
        Leave();
        world.Step();
    }
    void Enter() {
        player->GetTransform().SetPosition({0, 0, 0});
        world.Step();
    }
    void Leave() {
        player->GetTransform().SetPosition({0, 0, 50});
        world.Step();
    }
    CountingZone* zone = nullptr;
    engine::Object* player = nullptr;
};

TEST_F(FillZoneTest, TenStepsInTheZoneFillTheBarThenItCoolsDown) {
    EXPECT_FLOAT_EQ(zone->EnteringCounter(), 0.0f);
    Enter();
    EXPECT_TRUE(zone->PlayerFilling());
    EXPECT_TRUE(zone->IsCoroutineActive());
    // The counter gains about one every 0.1 s. Stopping at 0.55 s falls between the fifth and
    // sixth count, so a step of difference in timing doesn't change the result, and 5 of 10 gives
    // 0.5.
    Seconds(0.55);
    EXPECT_FLOAT_EQ(zone->EnteringCounter(), 5.0f);
    EXPECT_FLOAT_EQ(zone->GetEnteringCounterPercentage(), 0.5f);
    // This brings the time in the zone to just over a second, past the tenth count. The fill sets
    // the counter back to 0 and starts the cooldown.
    Seconds(0.5);
    EXPECT_EQ(zone->fills, 1);
    EXPECT_FLOAT_EQ(zone->EnteringCounter(), 0.0f);
    EXPECT_TRUE(zone->IsOnCooldown());
    EXPECT_FALSE(zone->IsCoroutineActive());
    // Staying in the zone after the fill counts nothing until the character comes back.
    Seconds(2.1);
    EXPECT_FALSE(zone->IsOnCooldown());
    EXPECT_FLOAT_EQ(zone->EnteringCounter(), 0.0f);
    Leave();
    Enter();
    Seconds(1.1);
    EXPECT_EQ(zone->fills, 2);
}

TEST_F(FillZoneTest, ReentryKeepsOneCountAndLeavingDrainsIt) {
    Enter();
    Seconds(0.35);
    Leave();
    Enter();  // a second routine would double the pace
    Seconds(0.2);
    // Entry, 0.35 s, one step out, one step in and 0.2 s make 36 steps, or 0.6 s, so one routine
    // reaches 5 or 6. Two routines running through the last 0.2 s would go above that range.
    const float counted = zone->EnteringCounter();
    EXPECT_GE(counted, 5.0f);
    EXPECT_LE(counted, 6.0f);
    // Once at the end value the first count ends; away from the zone the count drains.
    zone->SetCounterEndValue(100);
    // The raised end value keeps the next check meaningful. If the count wrongly went on for 1.5 s
    // it would add about 15 and show as a higher number; with an end value of 10 it would fill and
    // drop to 0, which would look like draining.
    Leave();
    Seconds(1.5);
    EXPECT_LT(zone->EnteringCounter(), counted);
    EXPECT_EQ(zone->fills, 0);
}

TEST_F(FillZoneTest, SwitchingTheZoneOffClearsItsFlagsSoItCountsAgain) {
    Enter();
    Seconds(0.3);
    zone->GetObject().SetActive(false);
    EXPECT_FALSE(zone->IsCoroutineActive());
    zone->GetObject().SetActive(true);
    // The character was still inside when the zone was switched off, so it has to go out and come
    // back to give the zone a new entry.
    Leave();
    Enter();
    Seconds(1.2);
    EXPECT_EQ(zone->fills, 1);
}

// --- joystick movement ---------------------------------------------------------------------

class MovementTest : public PrototypeTest {
protected:
    // The joystick is set only on the hub's InputController, never on the mover. The hub has to be
    // complete before the step at the end, because the mover picks the stick up from it by then.
    MovementTest() {
        engine::Object* hub = world.CreateObject("Input");
        stick = world.CreateObject("Stick", hub)->AddComponent<engine::FloatingJoystick>();
        hub->AddComponent<InputController>()->floatingJoystick = stick;
        character = world.CreateObject("Character");
        character->AddComponent<engine::CharacterMover>();
        animator = character->AddComponent<engine::Animator>();
        animator->SetController(Controller({}, {State("Idle", 1, true)}));
        character->AddComponent<SimpleAnimationController>()->SetAnimator(animator);
        model = world.CreateObject("Model", character);
        mover = character->AddComponent<SimpleMovementController>();
        mover->SetModel(model);
        world.Step();
    }
    // Presses at (500, 500) and drags 100 units along the given direction, so Hold(1, 0) ends at
    // (600, 500). The screen's y stands for the world's z. The stick stays held until OnPointerUp
    // is called.
    void Hold(float dx, float dz) {
        engine::PointerEventData data;
        data.position = {500, 500};
        stick->OnPointerDown(data);
        data.position = {500 + dx * 100, 500 + dz * 100};
        stick->OnDrag(data);
    }
    engine::FloatingJoystick* stick = nullptr;
    engine::Object* character = nullptr;
    engine::Object* model = nullptr;
    engine::Animator* animator = nullptr;
    SimpleMovementController* mover = nullptr;
};

TEST_F(MovementTest, TakesTheHubsJoystickAndItsOwnParts) { EXPECT_EQ(mover->joystick.Get(), stick); }

TEST_F(MovementTest, TheJoystickMovesAndTurnsTheCharacterWhileMovingIsAllowed) {
    // `moving` is what GetIsMoving reports and follows the stick even when movement is forbidden.
    // `moves` is whether the character really travels, turns and runs, which also needs `canMove`.
    struct Case {
        const char* name;
        float dx, dz;
        bool canMove;
        bool moving, moves;
    };
    const Case cases[] = {{"released", 0, 0, true, false, false},
                          {"held but not allowed", 1, 0, false, true, false},
                          {"held to the right", 1, 0, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character->GetTransform().SetPosition({0, 0, 0});
        model->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        // Starts the flag at the opposite of the expected value, so the check below passes only if
        // the components wrote it during the run.
        animator->SetBool("IsRunning", !c.moves);
        mover->SetCanMove(c.canMove);
        if (c.dx != 0 || c.dz != 0) Hold(c.dx, c.dz);
        Seconds(0.5);
        EXPECT_EQ(mover->GetIsMoving(), c.moving);
        EXPECT_EQ(animator->GetBool("IsRunning"), c.moves);
        const Vec3 p = character->GetTransform().Position();
        if (c.moves) {
            // 5 units a second for 0.5 s is 2.5. One step covers about 0.083, so the tolerance
            // allows a single step of difference.
            EXPECT_NEAR(p.x, 2.5f, 0.1f);  // 5 units a second
            EXPECT_NEAR(model->GetTransform().Forward().x, 1.0f, 0.05f);
        } else {
            EXPECT_FLOAT_EQ(p.x, 0.0f);
            EXPECT_NEAR(model->GetTransform().Forward().z, 1.0f, 1e-4f);
        }
        // The cases share one stick, so it has to be released here or the next case would start
        // with it held.
        stick->OnPointerUp({});
    }
}

TEST_F(MovementTest, WithoutAJoystickNothingMoves) {
    mover->joystick = nullptr;
    Seconds(0.2);
    EXPECT_FALSE(mover->GetIsMoving());
    EXPECT_FLOAT_EQ(character->GetTransform().Position().x, 0.0f);
}

// --- older hand tutorial ---------------------------------------------------------------------

class OldTutorialTest : public PrototypeTest {
protected:
    // Registers only Drag and Hold in the controller's table, which leaves Tap and Swipe free for
    // tests that need a missing or an extra entry. The two path points share y = 800, so the drag
    // hand should move in x alone.
    OldTutorialTest() {
        world.CreateObject("Input")->AddComponent<InputController>();
        controller = world.CreateObject("Tutorials")->AddComponent<TutorialController>();
        drag = Make<DragTutorial>("Drag");
        for (float x : {100.0f, 400.0f}) {
            engine::Object* p = world.CreateObject("Point");
            p->GetTransform().SetPosition({x, 800, 0});
            path.emplace_back(p);
        }
        drag->SetPath(path);
        hold = Make<HoldTutorial>("Hold");
        hold->holdPoint = world.CreateObject("HoldPoint")->AddComponent<engine::RectTransform>();
        controller->Tutorials().Add(TutorialType::Drag, drag);
        controller->Tutorials().Add(TutorialType::Hold, hold);
        world.Step();
    }
    template <class T>
    T* Make(const char* name) {
        engine::Object* o = world.CreateObject(name);
        T* t = o->AddComponent<T>();
        t->HandImage = world.CreateObject("Hand", o)->AddComponent<engine::RectTransform>();
        t->Text = world.CreateObject("Text", o)->AddComponent<engine::Label>();
        o->SetActive(false);
        return t;
    }
    engine::Transform& HandOf(Tutorial& t) { return t.HandImage->GetTransform(); }
    TutorialController* controller = nullptr;
    DragTutorial* drag = nullptr;
    HoldTutorial* hold = nullptr;
    std::vector<engine::Ref<engine::Object>> path;
};

TEST_F(OldTutorialTest, OnlyTheFirstTutorialThatPlaysEverPlays) {
    // Asking for a kind with no entry must not occupy the controller, or the Hold request below
    // would be refused.
    controller->Play(TutorialType::Tap, nullptr, "Tap!", 1);  // not in the table: the controller stays free
    EXPECT_EQ(controller->ActiveTutorial(), nullptr);
    controller->Play(TutorialType::Hold, nullptr, "Hold!", 2);
    EXPECT_EQ(controller->ActiveTutorial(), hold);
    EXPECT_TRUE(hold->GetObject().ActiveSelf());
    EXPECT_EQ(hold->Text->Text(), "Hold!");
    EXPECT_FLOAT_EQ(hold->SpeedMultiplier, 1.0f);
    controller->Play(TutorialType::Drag, nullptr, "Drag!", 1);
    EXPECT_FALSE(drag->GetObject().ActiveSelf());
    controller->StopActiveTutorial();
    EXPECT_TRUE(hold->IsClicked);
    // Stopping marks the tutorial as clicked but doesn't release the controller: `hold` stays the
    // active tutorial, so this second request for Drag is refused as well.
    controller->Play(TutorialType::Drag, nullptr, "Drag!", 1);
    EXPECT_EQ(controller->ActiveTutorial(), hold);
    EXPECT_FALSE(drag->GetObject().ActiveSelf());
}

TEST_F(OldTutorialTest, DragHandLoopsAlongThePathUntilTheFirstDrag) {
    controller->Play(TutorialType::Drag, nullptr, "", 5);
    EXPECT_EQ(HandOf(*drag).Position(), path[0]->GetTransform().Position());
    // Points moved later don't change the path.
    path[1]->GetTransform().SetPosition({1000, 0, 0});
    // Halfway through the one-second loop the hand is midway between x = 100 and x = 400, at 250.
    // If it followed the moved point it would be near x = 550 and y = 400, which both checks below
    // would catch.
    Seconds(0.5);
    EXPECT_NEAR(HandOf(*drag).Position().x, 250.0f, 10.0f);
    EXPECT_NEAR(HandOf(*drag).Position().y, 800.0f, 0.01f);
    Seconds(1.0);
    EXPECT_NEAR(HandOf(*drag).Position().x, 250.0f, 10.0f);  // one second a loop
    InputController::DragBegin.Raise(Vec3(0));
    EXPECT_TRUE(drag->IsClicked);
    EXPECT_FALSE(drag->GetObject().ActiveSelf());
    // The tutorial has to unsubscribe when it ends, since the static event would otherwise keep
    // calling into a finished tutorial.
    EXPECT_EQ(InputController::DragBegin.Count(), 0u);
    const Vec3 stopped = HandOf(*drag).Position();
    Seconds(0.3);
    EXPECT_EQ(HandOf(*drag).Position(), stopped);
}

TEST_F(OldTutorialTest, HoldHandPulsesAtTheCallersSpeedUntilThePress) {
    controller->Play(TutorialType::Hold, nullptr, "", 2);
    Seconds(0.225);  // halfway through the first 0.45 s step
    // The hand shrinks from 1 to 0.9 in the first step, so halfway it is at 0.95.
    EXPECT_NEAR(HandOf(*hold).LocalScale().x, 0.95f, 0.01f);
    Seconds(0.45);  // then the hold point grows
    // About 0.675 s have passed, which is halfway through the second step. The hand now rests at
    // 0.9 while the hold point has grown to 1.25.
    EXPECT_NEAR(HandOf(*hold).LocalScale().x, 0.9f, 0.01f);
    EXPECT_NEAR(hold->holdPoint->GetTransform().LocalScale().x, 1.25f, 0.02f);
    InputController::PointerDown.Raise();
    EXPECT_TRUE(hold->IsClicked);
    EXPECT_FALSE(hold->GetObject().ActiveSelf());
    EXPECT_EQ(HandOf(*hold).LocalScale(), Vec3(1.0f));
    // Running on after the press shows that the pulse has ended; a pulse that was only reset would
    // change the scale again.
    Seconds(0.5);
    EXPECT_EQ(HandOf(*hold).LocalScale(), Vec3(1.0f));
    EXPECT_EQ(InputController::PointerDown.Count(), 0u);
}

TEST_F(OldTutorialTest, TestComponentPlaysTheSwipeKindAtItsFirstFrame) {
    controller->Tutorials().Add(TutorialType::Swipe, drag);
    // The leading :: is needed. Inside a fixture the plain name Test finds the gtest base class,
    // not the component.
    world.CreateObject("Test")->AddComponent<::Test>();
    world.Step();
    EXPECT_EQ(controller->ActiveTutorial(), drag);
    EXPECT_TRUE(drag->GetObject().ActiveSelf());
}

// --- jump-and-roll cinematic -----------------------------------------------------------------

class CinematicTest : public PrototypeTest {
protected:
    // The figure stands at the origin, the landing 10 units along z, and the werewolf starts at a
    // tenth of its size. The camera's offset and the werewolf's scale set here are the values that
    // a restart has to bring back.
    CinematicTest() {
        engine::Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->GetTransform().SetLocalPosition({0, 5, -10});
        cam->GetTransform().SetLocalEulerAngles({20, 0, 0});
        camera = cam;
        figure = world.CreateObject("Figure");
        model = world.CreateObject("Model", figure);
        werewolf = world.CreateObject("Werewolf");
        werewolf->GetTransform().SetLocalScale(Vec3(0.1f));
        landing = world.CreateObject("Landing");
        landing->GetTransform().SetPosition({0, 0, 10});
        animator = figure->AddComponent<engine::Animator>();
        animator->SetController(Controller({"Jump", "Roll", "Star", "Falling", "Fell", "Next"},
                                           {State("Next", 1, true), State("Jump", 0.5f), State("Roll", 1, true),
                                            State("Star", 0.3f), State("Falling", 1, true), State("Fell", 1, true)}));
        cinematic = figure->AddComponent<WerewolfHumanAnimations>();
        cinematic->Setup(animator, model, landing, werewolf);
        cinematic->SetJump(6, 1, {360, 0, 0});
        world.Step();
    }
    engine::Object* camera = nullptr;
    engine::Object* figure = nullptr;
    engine::Object* model = nullptr;
    engine::Object* werewolf = nullptr;
    engine::Object* landing = nullptr;
    engine::Animator* animator = nullptr;
    WerewolfHumanAnimations* cinematic = nullptr;
};

TEST_F(CinematicTest, JumpRollsPosesAndLandsThenRestartPutsItBack) {
    // Both runs use the same scene, so the second one also depends on the first restart having put
    // everything back. The run without rolls covers the path where no rotation takes place.
    for (int rolls : {2, 0}) {
        SCOPED_TRACE(rolls);
        cinematic->RollCount = rolls;
        cinematic->jump = true;
        float highest = 0;
        bool rolled = false;
        std::vector<std::string> states{animator->CurrentStateName()};
        // Parenting the figure to the landing marks the end of the jump. The limit of 600 steps,
        // or 10 seconds, turns a jump that never lands into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 600 && figure->GetTransform().ParentObject() != landing; ++i) {
            world.Step();
            highest = std::max(highest, figure->GetTransform().Position().y);
            rolled = rolled || cinematic->Rotating();
            // Records a state only when it differs from the last one, so the list holds the order
            // of states and not their length.
            if (states.empty() || states.back() != animator->CurrentStateName()) states.push_back(animator->CurrentStateName());
        }
        ASSERT_EQ(figure->GetTransform().ParentObject(), landing);
        world.Step();  // the landing's trigger is taken in the next animation step
        // Added without comparing, so the expected list also requires that "Fell" wasn't entered
        // before this step.
        states.push_back(animator->CurrentStateName());
        EXPECT_FALSE(cinematic->jump);
        // Without rolls the pose (and the fall) comes before the top of the jump.
        if (rolls > 0)
            EXPECT_NEAR(highest, 6.0f, 0.01f);
        else
            EXPECT_GT(highest, 1.0f);
        // With no rolls the figure never rotates, yet the animator still passes through the "Roll"
        // state, which is why the expected list is the same for both runs.
        EXPECT_EQ(rolled, rolls > 0);
        EXPECT_EQ(states, (std::vector<std::string>{"Next", "Jump", "Roll", "Star", "Falling", "Fell"}));
        EXPECT_NEAR(figure->GetTransform().Position().z, 10.0f, 1e-3f);
        EXPECT_EQ(camera->GetTransform().ParentObject(), werewolf);
        EXPECT_NEAR(werewolf->GetTransform().LocalScale().x, 1.0f, 1e-4f);

        // `restart` is a request flag like `jump`: the component clears it when it acts on it, and
        // one step is enough to restore the scene.
        cinematic->restart = true;
        world.Step();
        EXPECT_FALSE(cinematic->restart);
        EXPECT_EQ(animator->CurrentStateName(), "Next");
        EXPECT_EQ(figure->GetTransform().ParentObject(), nullptr);
        EXPECT_EQ(figure->GetTransform().Position(), Vec3(0));
        EXPECT_EQ(camera->GetTransform().ParentObject(), figure);
        // The landing moved the camera under the werewolf, so returning it to the figure must also
        // restore its local offset.
        EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 5.0f, 1e-4f);
        EXPECT_NEAR(camera->GetTransform().LocalPosition().z, -10.0f, 1e-4f);
        EXPECT_NEAR(werewolf->GetTransform().LocalScale().x, 0.1f, 1e-6f);
    }
}

TEST_F(CinematicTest, RestartMidJumpStopsIt) {
    cinematic->jump = true;
    Seconds(0.9);
    cinematic->restart = true;
    // Three more seconds give a jump that survived the restart time to show itself, by moving the
    // figure off the origin or attaching it to the landing.
    Seconds(3);
    EXPECT_EQ(figure->GetTransform().ParentObject(), nullptr);
    EXPECT_EQ(figure->GetTransform().Position(), Vec3(0));
    EXPECT_EQ(camera->GetTransform().ParentObject(), figure);
}

}  // namespace
