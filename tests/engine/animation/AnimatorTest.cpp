/*
 * Drives animators through whole world steps and checks which state they are in and on which frame
 * their clip events fire. Controllers are built in code, either a three-state runner or a single
 * state, and set on an animator beside an EventLog, whose methods are registered as event
 * receivers and note the world's frame count. A step advances 1/60 s and the first is frame 1, so
 * clip times convert directly to frame numbers: 0.5 s at speed 1 is frame 30. Parameters are set
 * between steps and take effect in the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;

// Records each clip event with the frame it fired in.
class EventLog : public engine::Component {
public:
    struct Hit {
        std::string name;
        std::int64_t frame;
    };
    std::vector<Hit> hits;
    // Lets a test act from inside event dispatch, for example by throwing or by deactivating the
    // object.
    std::function<void()> onShoot;

    // The hit is recorded before the hook runs, so it is kept even when the hook throws.
    void Shoot() { Record("Shoot"); if (onShoot) onShoot(); }
    void Step() { Record("Step"); }
    void Land() { Record("Land"); }
    // The value becomes part of the name, cut to a whole number, so 7.0 is logged as Amount:7.
    void Amount(float v) { Record("Amount:" + std::to_string(static_cast<int>(v))); }

    // Returns one entry per hit in firing order and keeps repeats, so an event fired three times
    // in frame 1 gives 1, 1, 1.
    std::vector<std::int64_t> Frames(const std::string& name) const {
        std::vector<std::int64_t> out;
        for (const auto& h : hits)
            if (h.name == name) out.push_back(h.frame);
        return out;
    }

private:
    void Record(std::string name) { hits.push_back({std::move(name), GetWorld().GetTime().FrameCount()}); }
};

// Stands in for the scene reader: sets one string field by key.
struct StringFieldSetter {
    std::string key;
    std::string value;
    template <class T>
    void Field(const char* name, T& field) {
        // Fields of other types are passed over. The check has to be made at compile time, as the
        // assignment would not compile for them.
        if constexpr (std::is_same_v<T, std::string>)
            if (key == name) field = value;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Events are bound by name to a method of the component type. This runs again for every
        // test, so registering the same name twice must be harmless.
        engine::AnimationEvents::Register<EventLog>("Shoot", &EventLog::Shoot);
        engine::AnimationEvents::Register<EventLog>("Step", &EventLog::Step);
        engine::AnimationEvents::Register<EventLog>("Land", &EventLog::Land);
        engine::AnimationEvents::Register<EventLog>("Amount", &EventLog::Amount);
        object = world.CreateObject("Runner");
        log = object->AddComponent<EventLog>();
        animator = object->AddComponent<engine::Animator>();
    }

    // Idle (looping, 1 s, "Step" at 0.5 s) and Attack (one-shot, 0.5 s, "Shoot" at 0.25 s,
    // speed times "AttackSpeed"). Any state -> Attack on the "Attack" trigger; Attack -> Idle at
    // its end; Idle -> Run while "Moving"; Run -> Idle when not.
    static std::shared_ptr<AnimatorController> RunnerController() {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Runner";
        c->parameters = {{"Attack", AnimatorParameterType::Trigger},
                         {"Moving", AnimatorParameterType::Bool},
                         {"AttackSpeed", AnimatorParameterType::Float, 1.0f},
                         {"Level", AnimatorParameterType::Int}};
        c->states.resize(3);
        c->states[0].name = "Idle";
        c->states[0].clip = {"idle", 1.0f, true, {{0.5f, "Step"}}};
        c->states[1].name = "Attack";
        c->states[1].clip = {"attack", 0.5f, false, {{0.25f, "Shoot"}}};
        c->states[1].speedParameter = "AttackSpeed";
        c->states[2].name = "Run";
        c->states[2].clip = {"run", 1.0f, true, {}};
        engine::AnimatorTransition toAttack;
        toAttack.fromAnyState = true;
        toAttack.to = "Attack";
        toAttack.conditions = {{AnimatorConditionMode::If, "Attack"}};
        engine::AnimatorTransition attackDone;
        attackDone.from = "Attack";
        attackDone.to = "Idle";
        // With no conditions, the exit time alone ends the state. It is counted in clip lengths: 1
        // is one full play, whatever the speed.
        attackDone.hasExitTime = true;
        attackDone.exitTime = 1;
        engine::AnimatorTransition run;
        run.from = "Idle";
        run.to = "Run";
        run.conditions = {{AnimatorConditionMode::If, "Moving"}};
        engine::AnimatorTransition stop;
        stop.from = "Run";
        stop.to = "Idle";
        stop.conditions = {{AnimatorConditionMode::IfNot, "Moving"}};
        // Tests refer to these by index: 0 is toAttack, 1 attackDone, 2 run and 3 stop. The order
        // of the states and parameters is relied on in the same way.
        c->transitions = {toAttack, attackDone, run, stop};
        return c;
    }

    // A controller with one state and no parameters or transitions, so nothing but the clip and
    // its speed decides when events fire.
    static std::shared_ptr<AnimatorController> SingleState(float length, bool loop, std::vector<engine::AnimationClipEvent> events,
                                                           float speed = 1) {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Single";
        c->states.resize(1);
        c->states[0].name = "Only";
        c->states[0].clip = {"only", length, loop, std::move(events)};
        c->states[0].speed = speed;
        return c;
    }

    engine::World world;
    engine::Object* object = nullptr;
    EventLog* log = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ClipEventsFireOnTheFrameTheyAreReachedAtEachSpeed) {
    // A 1 s looping clip with an event at 0.5 s, at 60 frames per second.
    struct Case {
        float stateSpeed;
        float animatorSpeed;
        std::vector<std::int64_t> frames;  // within the first 180 frames
    };
    // The two speeds multiply. At speed 2 the event is reached after 0.25 s, frame 15, and again
    // every 30 frames. At 0.5 it comes at frame 60 and then 120 frames later, at 180, the last
    // frame stepped. At 0 the clip stands still.
    const Case cases[] = {
        {1.0f, 1.0f, {30, 90, 150}},
        {2.0f, 1.0f, {15, 45, 75, 105, 135, 165}},
        {0.5f, 1.0f, {60, 180}},
        {1.0f, 3.0f, {10, 30, 50, 70, 90, 110, 130, 150, 170}},
        {0.0f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state speed " << c.stateSpeed << ", animator speed " << c.animatorSpeed);
        // A new world for each case starts the frame count again from 0.
        engine::World w;
        auto* o = w.CreateObject("A");
        auto* l = o->AddComponent<EventLog>();
        auto* a = o->AddComponent<engine::Animator>();
        a->SetController(SingleState(1.0f, true, {{0.5f, "Step"}}, c.stateSpeed));
        a->SetSpeed(c.animatorSpeed);
        w.Step(180);
        EXPECT_EQ(l->Frames("Step"), c.frames);
    }
}

TEST_F(AnimatorTest, SpeedParameterScalesTheStateAndWithItTheRateOfEvents) {
    animator->SetController(RunnerController());
    animator->SetFloat("AttackSpeed", 2.0f);
    animator->SetTrigger("Attack");
    world.Step(20);
    // 0.5 s clip at double speed: the shot at 0.25 s comes after 0.125 s, the clip ends at 0.25 s.
    EXPECT_EQ(log->Frames("Shoot"), (std::vector<std::int64_t>{8}));
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, EveryCrossedEventFiresOncePerLoopWhenAClipWrapsSeveralTimesInOneFrame) {
    // 2.5 loops per frame: 1 s clip at speed 150, events at 0.25 and 0.75 s.
    animator->SetController(SingleState(1.0f, true, {{0.75f, "Land"}, {0.25f, "Step"}}, 150.0f));
    world.Step();
    std::vector<std::string> names;
    for (const auto& h : log->hits) names.push_back(h.name);
    // The first frame covers 0 to 2.5 loops and crosses 0.25, 0.75, 1.25, 1.75 and 2.25. The
    // second covers 2.5 to 5 and starts with the Land at 2.75, which is why it holds three Lands
    // and two Steps.
    EXPECT_EQ(names, (std::vector<std::string>{"Step", "Land", "Step", "Land", "Step"}));
    world.Step();
    EXPECT_EQ(log->Frames("Step"), (std::vector<std::int64_t>{1, 1, 1, 2, 2}));
    EXPECT_EQ(log->Frames("Land"), (std::vector<std::int64_t>{1, 1, 2, 2, 2}));
    // Normalized time keeps the whole loops and does not wrap to 0..1.
    EXPECT_NEAR(animator->NormalizedTime(), 5.0, 1e-4);
}

TEST_F(AnimatorTest, EventsAtTheStartFireOnEntryAndOneShotClipsFireOnce) {
    // The two edges of the clip: an event at 0 must not be missed on entry, and one at the very
    // end must still fire though the clip does not wrap.
    animator->SetController(SingleState(0.5f, false, {{0.0f, "Step"}, {0.5f, "Land"}}));
    world.Step(120);
    EXPECT_EQ(log->Frames("Step"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(log->Frames("Land"), (std::vector<std::int64_t>{30}));
    // Time runs on after the end of a one-shot clip, and no event repeats.
    EXPECT_GT(animator->NormalizedTime(), 1.0);
}

TEST_F(AnimatorTest, EventParametersReachTheMethod) {
    animator->SetController(SingleState(1.0f, false, {{0.1f, "Amount", 7.0f}}));
    world.Step(10);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0].name, "Amount:7");
}

TEST_F(AnimatorTest, TriggerStartsTheTransitionAndIsUsedUp) {
    animator->SetController(RunnerController());
    world.Step(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Attack");
    // A pending trigger reads as true until a transition uses it.
    EXPECT_TRUE(animator->GetBool("Attack"));
    world.Step();
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FALSE(animator->GetBool("Attack"));
    // The new state already advances in the frame that enters it: 1/60 s of a 0.5 s clip is about
    // 0.033.
    EXPECT_NEAR(animator->NormalizedTime(), (1.0 / 60) / 0.5, 1e-6);
    // The one-shot plays to its end (30 frames), shoots once, then exits to Idle.
    world.Step(29);
    // 30 frames in Attack bring it exactly to its end, but the exit is taken in the next step.
    EXPECT_TRUE(animator->IsInState("Attack"));
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Three frames in Idle, then 0.25 s of Attack, which is 15 frames.
    EXPECT_EQ(log->Frames("Shoot"), (std::vector<std::int64_t>{3 + 15}));
    world.Step(60);
    EXPECT_EQ(log->Frames("Shoot").size(), 1u);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTransition) {
    animator->SetController(RunnerController());
    animator->SetTrigger("Attack");
    // Both calls come before any step, so the trigger is gone by the time transitions are looked
    // at.
    animator->ResetTrigger("Attack");
    world.Step(10);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(log->Frames("Shoot").empty());
}

TEST_F(AnimatorTest, BoolConditionsMoveBetweenStatesBothWays) {
    animator->SetController(RunnerController());
    animator->SetBool("Moving", true);
    world.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    animator->SetBool("Moving", false);
    world.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionModesCompareAsAuthored) {
    struct Case {
        AnimatorConditionMode mode;
        AnimatorParameterType type;
        float threshold;
        float value;
        bool moves;
    };
    // Greater and Less are strict: 0.5 is not greater than 0.5, and 2 is not less than 2.
    const Case cases[] = {
        {AnimatorConditionMode::Greater, AnimatorParameterType::Float, 0.5f, 0.6f, true},
        {AnimatorConditionMode::Greater, AnimatorParameterType::Float, 0.5f, 0.5f, false},
        {AnimatorConditionMode::Less, AnimatorParameterType::Float, 0.5f, 0.4f, true},
        {AnimatorConditionMode::Less, AnimatorParameterType::Int, 2, 2, false},
        {AnimatorConditionMode::Greater, AnimatorParameterType::Int, 2, 3, true},
        {AnimatorConditionMode::Equals, AnimatorParameterType::Int, 4, 4, true},
        {AnimatorConditionMode::Equals, AnimatorParameterType::Int, 4, 5, false},
        {AnimatorConditionMode::NotEqual, AnimatorParameterType::Int, 4, 5, true},
        {AnimatorConditionMode::IfNot, AnimatorParameterType::Bool, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " value " << c.value);
        auto ctrl = SingleState(1, true, {});
        ctrl->parameters = {{"P", c.type}};
        ctrl->states.push_back({"B", {"b", 1, true, {}}});
        engine::AnimatorTransition t;
        t.from = "Only";
        t.to = "B";
        t.conditions = {{c.mode, "P", c.threshold}};
        ctrl->transitions = {t};
        engine::World w;
        auto* a = w.CreateObject("A")->AddComponent<engine::Animator>();
        a->SetController(ctrl);
        // The Bool case sets nothing: its parameter starts out false, which is what IfNot waits
        // for.
        if (c.type == AnimatorParameterType::Float) a->SetFloat("P", c.value);
        if (c.type == AnimatorParameterType::Int) a->SetInteger("P", static_cast<int>(c.value));
        w.Step();
        EXPECT_EQ(a->IsInState("B"), c.moves);
    }
}

TEST_F(AnimatorTest, ExitTimeOnALoopingStateWaitsForThePointOfTheLoop) {
    // This adds a second way from Idle to Run. The existing one needs Moving, which stays false
    // here, so only the new one can fire.
    auto ctrl = RunnerController();
    engine::AnimatorTransition t;
    t.from = "Idle";
    t.to = "Run";
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.conditions = {{AnimatorConditionMode::Greater, "Level", 0}};
    ctrl->transitions.push_back(t);
    animator->SetController(ctrl);
    // 40 frames is 0.67 of a loop. The exit point at 0.5 went by with Level still 0, and setting
    // Level afterwards must not make up for it; the next chance is at 1.5.
    world.Step(40);  // past 0.5 of the first loop with the condition false
    animator->SetInteger("Level", 1);
    world.Step(40);
    EXPECT_TRUE(animator->IsInState("Idle"));  // 80 frames: 1.33 loops, not yet at 1.5
    // This makes 91 frames: 1.5 loops are reached at frame 90 and the switch follows one frame
    // later.
    world.Step(11);
    EXPECT_TRUE(animator->IsInState("Run"));   // switched on the frame after reaching 1.5
}

TEST_F(AnimatorTest, StateAndParametersSurviveDeactivation) {
    animator->SetController(RunnerController());
    animator->SetBool("Moving", true);
    animator->SetInteger("Level", 3);
    world.Step(20);
    ASSERT_TRUE(animator->IsInState("Run"));
    const double before = animator->NormalizedTime();
    object->SetActive(false);
    // The world's frames go on while the animator's time stands still, so the value must be
    // exactly equal afterwards.
    world.Step(100);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_DOUBLE_EQ(animator->NormalizedTime(), before);
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_EQ(animator->GetInteger("Level"), 3);
    world.Step();
    EXPECT_GT(animator->NormalizedTime(), before);
}

TEST_F(AnimatorTest, InactiveAnimatorFiresNoEvents) {
    animator->SetController(SingleState(1.0f, true, {{0.5f, "Step"}}));
    world.Step(20);
    object->SetActive(false);
    world.Step(60);
    object->SetActive(true);
    world.Step(10);
    // The event needs 30 active frames. 20 pass before the pause and 10 after it, and the 60
    // paused ones count only for the world, so it fires at world frame 90.
    EXPECT_EQ(log->Frames("Step"), (std::vector<std::int64_t>{90}));
}

TEST_F(AnimatorTest, HandlerThatDeactivatesTheObjectStopsTheRestOfTheStep) {
    // At speed 150 one frame covers 2.5 loops and would cross five events; the first of them
    // switches the object off, and the other four must be dropped.
    animator->SetController(SingleState(1.0f, true, {{0.25f, "Shoot"}, {0.75f, "Land"}}, 150.0f));
    log->onShoot = [&] { object->SetActive(false); };
    world.Step();
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0].name, "Shoot");
}

TEST_F(AnimatorTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    engine::ScopedLogCapture capture;
    animator->SetController(SingleState(1.0f, true, {{0.25f, "Shoot"}, {0.5f, "Land"}}));
    log->onShoot = [] { throw std::runtime_error("boom"); };
    world.Step(40);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "boom"));
    // Shoot throws around frame 15. The animator keeps its place in the clip, and Land still comes
    // on time at 0.5 s.
    EXPECT_EQ(log->Frames("Land"), (std::vector<std::int64_t>{30}));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    engine::ScopedLogCapture capture;
    animator->SetController(SingleState(1.0f, true, {{0.5f, "NobodyListens"}}));
    for (int i = 0; i < 5; ++i) animator->SetFloat("Missing", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(animator->Play("Nowhere"));
    world.Step(150);
    // One warning for each unknown name: the parameter, though it is used six times, the state
    // passed to Play, and the event, though frames 30, 90 and 150 all reach it.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "'NobodyListens' of state 'Only' has no receiver"));
}

TEST_F(AnimatorTest, BrokenControllersAreRefusedNamingTheField) {
    struct Case {
        const char* field;
        std::function<void(AnimatorController&)> breakIt;
    };
    // Each case breaks one rule of a valid controller: a state must exist, a transition must start
    // from a known state, a condition must name a known parameter and use a mode that suits its
    // type, a speed parameter must not be a Bool, an event must lie within its clip (2 s is past
    // the 0.5 s one), and parameter names must be unique.
    const Case cases[] = {
        {"states", [](AnimatorController& c) { c.states.clear(); c.transitions.clear(); }},
        {"transitions[1].from", [](AnimatorController& c) { c.transitions[1].from = "Gone"; }},
        {"transitions[0].conditions[0].parameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "X"; }},
        {"transitions[2].conditions[0].mode", [](AnimatorController& c) { c.transitions[2].conditions[0].mode = AnimatorConditionMode::Greater; }},
        {"states[1].speedParameter", [](AnimatorController& c) { c.states[1].speedParameter = "Moving"; }},
        {"states[1].clip.events[0].time", [](AnimatorController& c) { c.states[1].clip.events[0].time = 2.0f; }},
        {"parameters[1].name", [](AnimatorController& c) { c.parameters[1].name = "Attack"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        engine::ScopedLogCapture capture;
        // Built anew for each case, as breakIt edits it in place and the faults would otherwise
        // pile up.
        auto ctrl = RunnerController();
        c.breakIt(*ctrl);
        animator->SetController(ctrl);
        // A refused controller is not kept in part: the animator is left with none.
        EXPECT_EQ(animator->Controller(), nullptr);
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, std::string("'Runner': ") + c.field));
    }
}

TEST_F(AnimatorTest, ControllerIsFoundByNameThroughTheSystem) {
    world.GetSystem<engine::AnimationSystem>().RegisterController(RunnerController());
    auto* o = world.CreateObject("Late");
    // The object is inactive while the component is added, so the controller's name can be filled
    // in before activation, after which the controller must have been found.
    o->SetActive(false);
    auto* a = o->AddComponent<engine::Animator>();
    StringFieldSetter setter{"controller", "Runner"};
    // Fields() offers its fields to the setter by key, the way a scene would fill them in.
    a->Fields(setter);
    o->SetActive(true);
    ASSERT_NE(a->Controller(), nullptr);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

}  // namespace
