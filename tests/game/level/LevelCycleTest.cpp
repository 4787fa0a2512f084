/*
 * Follows levels through their whole cycle: load, fade, start, first drag, completion, game-over
 * screen and the next load. Boot sets up the scene with chosen fade times and level list, Step and
 * Seconds advance it, and the fixture's trace collects events in the order they are raised. Tests
 * clear the trace or reset the drag counter between phases so that each check sees just its own
 * part. Other cases cover repeated or overlapping loads, broken level data and a scene without a
 * panel manager.
 */
#include "LevelFlowFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/types/GameTypes.h"

namespace level_test {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;

TEST_F(LevelFlowTest, LevelTemplatesRepeatInListOrder) {
    Boot({.levels = R"(["A", "B", "C"])"});
    struct Case {
        int level;
        const char* path;
    };
    // The list index is (level - 1) mod 3, wrapped to stay at 0 or above. Level 8 gives 7 mod 3 =
    // 1, which is B; level 0 gives -1, which wraps to 2, which is C.
    const Case cases[] = {{1, "Levels/Level_A"}, {3, "Levels/Level_C"}, {4, "Levels/Level_A"},
                          {8, "Levels/Level_B"}, {0, "Levels/Level_C"}, {-1, "Levels/Level_B"}};
    for (const auto& c : cases) EXPECT_EQ(Controller().GetLevelPath(c.level), c.path) << "level " << c.level;
}

TEST_F(LevelFlowTest, EveryShippedLevelTemplateHasALevelBehaviourAtItsRoot) {
    // The shipped data, with every type its levels hold.
    engine::DataFolder::Reset();
    // The cache is emptied too, or a template loaded earlier under the same name could be returned
    // in place of the shipped one.
    engine::Resources::ClearCache();
    RegisterGameTypes();
    for (const char* name : {"Levels/Level_1", "Levels/Level_2", "Levels/Level_3"}) {
        SCOPED_TRACE(name);
        auto level = engine::Resources::Load(name);
        ASSERT_TRUE(level);
        engine::Object* root = engine::Instantiate(world, *level);
        ASSERT_TRUE(root);
        EXPECT_TRUE(root->GetComponent<LevelBehaviour>());
        EXPECT_FALSE(root->GetTransform().Children().empty());
    }
}

TEST_F(LevelFlowTest, SavedLevelLoadsAndStartsBeforeTheLoadingScreenHides) {
    // Written before Boot, because the saved level is what the first load reads.
    store->SetInt(StatKeys::PlayerLevel, 5);
    store->Save();
    Boot();
    EXPECT_TRUE(LoadingPanel::instance()->IsShown());
    Step();

    // Started comes last, after the panel is active, and the loading screen is still up when it is
    // raised. One frame is enough for all of it because this Boot sets no fade.
    EXPECT_EQ(trace, (Trace{"LoadLevel(5)", "nav.InGamePanel active", "analytics.main_menu_loaded", "Started"}));
    ASSERT_EQ(startedWithLoadingShown, std::vector<bool>{true});
    EXPECT_FALSE(LoadingPanel::instance()->IsShown());
    ASSERT_TRUE(Controller().CurrentLevel());
    EXPECT_EQ(Controller().CurrentLevel()->GetObject().Name(), "Level_2");  // (5 - 1) mod 3
    EXPECT_EQ(LiveLevels().size(), 1u);
    EXPECT_TRUE(InputController::instance()->isActive);
}

TEST_F(LevelFlowTest, LoadingSavesThePlayerLevelAtOnce) {
    Boot();
    Step();
    Controller().ChangeLevelTo(7);
    // Read without a step in between: the level number must be written and saved inside the call,
    // not on a later frame.
    EXPECT_EQ(store->GetInt(StatKeys::PlayerLevel, -1), 7);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(LevelFlowTest, ChangeLevelToBelowOneLoadsLevelOne) {
    Boot();
    Step();
    // The number itself is raised to 1 here, unlike in GetLevelPath, where 0 and below wrap round
    // to the end of the list.
    for (int n : {0, -4}) {
        Controller().ChangeLevelTo(n);
        Step();
        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1) << n;
        EXPECT_EQ(LiveLevels().size(), 1u);
    }
}

TEST_F(LevelFlowTest, FirstDragStartsTheRunOnceInOrder) {
    Boot({.fadeOut = 0.5f});
    // The level does not exist until the fade ends, so this drag has no run to start and must not
    // be remembered for later either.
    Drag();  // during the first fade, before any Started: nothing starts
    EXPECT_EQ(Count(trace, "RunningState"), 0);
    Seconds(0.5);
    ASSERT_EQ(Count(trace, "Started"), 1);
    trace.clear();

    Drag();
    // The second drag must add nothing to the trace, as the run has already started.
    Drag();
    EXPECT_EQ(trace, (Trace{"analytics.gameplay_started", "RunningState", "analytics.level_started(1)"}));
    EXPECT_GT(drags, 2);
    EXPECT_FALSE(world.Find("Swerve/Container"));  // the hand hides on the first drag
}

TEST_F(LevelFlowTest, SwerveHandSweepsBetweenItsPointsUntilTheDrag) {
    Boot();
    Step();
    engine::Object* container = world.Find("Swerve/Container");
    ASSERT_TRUE(container);
    engine::Object* hand = world.Find("Swerve/Container/Hand");
    ASSERT_TRUE(hand);
    Seconds(0.5);
    // The hand goes from -2 to 2 in one second and back in the next, so it is at 0 after 0.5 s, 2
    // after 1 s and -2 after 2 s. At 4 units a second one frame moves it about 0.07, which the
    // tolerance of 0.1 allows for.
    EXPECT_NEAR(hand->GetTransform().Position().x, 0.0f, 0.1f);  // half way, linear
    Seconds(0.5);
    EXPECT_NEAR(hand->GetTransform().Position().x, 2.0f, 0.1f);
    Seconds(1.0);
    EXPECT_NEAR(hand->GetTransform().Position().x, -2.0f, 0.1f);
    Drag();
    const float x = hand->GetTransform().Position().x;
    Seconds(0.5);
    // Compared exactly: with the tweens gone nothing may move the hand, not even by a fraction.
    EXPECT_EQ(hand->GetTransform().Position().x, x) << "the hand's tweens die with the drag";
}

TEST_F(LevelFlowTest, TwoStartsBeforeTheFirstDragStillStartTheRunOnce) {
    Boot();
    Step();
    // The reload raises Started a second time with no drag in between. If each Started left its
    // own wait for the first drag, the drag below would start the run twice.
    Controller().ChangeLevelTo(1);  // a debug reload before any drag
    Step();
    EXPECT_EQ(Count(trace, "Started"), 2);
    trace.clear();
    Drag();
    EXPECT_EQ(trace, (Trace{"analytics.gameplay_started", "RunningState", "analytics.level_started(1)"}));
}

TEST_F(LevelFlowTest, CompletingTwiceRaisesOnceAndOpensGameOverASecondLater) {
    store->SetInt(StatKeys::PlayerLevel, 7);
    store->Save();
    Boot();
    Step();
    Drag();
    trace.clear();

    LevelBehaviour* level = Controller().CurrentLevel();
    ASSERT_TRUE(level);
    level->LevelComplete(true);
    // The first result stands: the later call with false neither raises Completed again nor turns
    // the win into a loss.
    level->LevelComplete(false);
    EXPECT_EQ(trace, Trace{"Completed(true)"});
    EXPECT_FALSE(InputController::instance()->isActive);

    // The two waits lie on either side of the one-second delay, at 0.9 s and 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(navigation->gameOvers.empty());
    Seconds(0.2);
    ASSERT_EQ(navigation->gameOvers.size(), 1u);
    // The income is 50 for each level, so level 7 gives 350.
    EXPECT_EQ(navigation->gameOvers[0], std::make_pair(true, 350.0f));
}

// A load asked for in the second before the game-over screen: that screen never opens over the
// new level, whatever moment of the second the load comes at.
TEST_F(LevelFlowTest, ALoadCancelsTheGameOverScreenStillToOpen) {
    Boot();
    Step();
    struct Case {
        int framesAfterCompleted;
        int level;
    };
    // The delay is 60 frames long, so the load comes right after completion, late in the second
    // and just before its end. Each case completes the level that the case before it loaded.
    for (const Case c : {Case{1, 3}, Case{48, 2}, Case{58, 1}}) {
        SCOPED_TRACE(c.framesAfterCompleted);
        Controller().CurrentLevel()->LevelComplete(true);
        EXPECT_TRUE(Controller().IsEndGamePending());
        Step(c.framesAfterCompleted);
        ASSERT_TRUE(navigation->gameOvers.empty());
        Controller().Dispose();
        Controller().LoadLevel(c.level);
        // The pending screen must be cancelled by the load call itself, before any further frame
        // runs.
        EXPECT_FALSE(Controller().IsEndGamePending());
        // Twice the delay, so a screen that was merely put off would still be caught.
        Seconds(2);
        EXPECT_TRUE(navigation->gameOvers.empty());
        ASSERT_EQ(LiveLevels().size(), 1u);
        EXPECT_EQ(LiveLevels()[0]->GetObject().Name(), fmt::format("Level_{}", c.level));
        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), c.level);
    }
}

TEST_F(LevelFlowTest, LevelIncomeIsBoundedAtTheTopOfTheLevelRange) {
    struct Case {
        int level;
        std::int64_t income;
    };
    // 42,949,672 * 50 = 2,147,483,600 still fits in a 32-bit int. One level more would give
    // 2,147,483,650, so the income stops at 2,147,483,647. A negative level earns 0.
    const Case cases[] = {{1, 50},
                          {7, 350},
                          {42'949'672, 2'147'483'600},
                          {42'949'673, 2'147'483'647},
                          {2'147'483'647, 2'147'483'647},
                          {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(LevelController::LevelIncomeFor(c.level), c.income) << c.level;
    EXPECT_EQ(LevelController::NextLevel(1), 2);
    EXPECT_EQ(LevelController::NextLevel(2'147'483'646), 2'147'483'647);
    // The highest level is followed by itself, since adding 1 would overflow.
    EXPECT_EQ(LevelController::NextLevel(2'147'483'647), 2'147'483'647);
}

TEST_F(LevelFlowTest, InputIsOffFromCompletedUntilTheNextStartedIsHandled) {
    Boot();
    Step();
    Drag();
    Controller().CurrentLevel()->LevelComplete(false);
    // Long enough for the game-over screen to open, so the drag below is tried after the delay has
    // passed, not only during it.
    Seconds(1.1);
    drags = 0;
    trace.clear();
    Drag();
    EXPECT_EQ(drags, 0);
    EXPECT_TRUE(trace.empty());

    Controller().Dispose();
    Controller().LoadLevel(PlayerData::Instance().PlayerLevel() + 1);
    Step();
    // One entry for each Started, noting whether input was on when it was raised. The second is
    // false because input comes back only while that event is being handled.
    EXPECT_EQ(startedWithInputOn, (std::vector<bool>{true, false}));
    EXPECT_TRUE(InputController::instance()->isActive);
    EXPECT_EQ(Count(trace, "Started"), 1);
    EXPECT_EQ(Controller().CurrentLevel()->GetObject().Name(), "Level_2");
    Drag();
    EXPECT_GT(drags, 0);
    EXPECT_EQ(Count(trace, "analytics.level_started(2)"), 1);
}

TEST_F(LevelFlowTest, SecondLoadDuringTheFadeReplacesTheTargetAndMakesOneLevel) {
    Boot({.fadeOut = 0.5f});
    // One frame into the half-second fade, so the next LoadLevel arrives while the first load is
    // still waiting.
    Step();
    EXPECT_FALSE(Controller().CurrentLevel());
    Controller().LoadLevel(3);
    Step();
    EXPECT_EQ(Count(trace, "Started"), 0) << "the pending fade was completed early";
    // Enough for the fade to end. Exactly one Started shows that the first request was replaced
    // and not queued behind the second.
    Seconds(0.6);

    EXPECT_EQ(Count(trace, "Started"), 1);
    ASSERT_EQ(LiveLevels().size(), 1u);
    EXPECT_EQ(Controller().CurrentLevel(), LiveLevels()[0]);
    EXPECT_EQ(Controller().CurrentLevel()->GetObject().Name(), "Level_3");
    EXPECT_EQ(store->GetInt(StatKeys::PlayerLevel, -1), 3);
}

TEST_F(LevelFlowTest, LoadWithoutDisposeStillLeavesOneLevel) {
    Boot();
    Step();
    engine::Ref<LevelBehaviour> first(Controller().CurrentLevel());  // a handle: addresses get reused
    // Dispose is left out on purpose, so the load has to remove the level already there.
    Controller().LoadLevel(2);
    Step();
    EXPECT_EQ(LiveLevels().size(), 1u);
    EXPECT_FALSE(first);
    EXPECT_NE(Controller().CurrentLevel(), nullptr);
}

TEST_F(LevelFlowTest, LevelWaitsForTheInGamePanelEvenWithAnInstantFade) {
    navigation->openDelay = 3;
    Boot();
    // The panel subscribes to Started when it becomes the active view, as the in-game panel does.
    int panelHeard = 0;
    engine::Subscription panelToken;
    // Had Started been raised before the panel opened, this subscription would have missed it and
    // panelHeard would stay 0.
    navigation->onPanelOpened = [&] { panelToken = LevelBehaviour::Started.Subscribe([&] { ++panelHeard; }); };
    // With openDelay at 3 the panel is not active yet, and the fade, though over at once, must not
    // let the level start without it.
    Step(3);
    EXPECT_EQ(Count(trace, "Started"), 0);
    Step(2);
    EXPECT_EQ(Count(trace, "Started"), 1);
    EXPECT_EQ(panelHeard, 1);
    EXPECT_FALSE(LoadingPanel::instance()->IsShown());
}

TEST_F(LevelFlowTest, DisposeWithoutALevelIsHarmless) {
    Boot();
    Controller().Dispose();  // nothing loaded yet
    Step();
    LevelBehaviour* level = Controller().CurrentLevel();
    ASSERT_TRUE(level);
    // The level is destroyed behind the controller's back, so the next Dispose must cope with one
    // that is already gone.
    level->GetObject().Destroy();
    Step();
    Controller().Dispose();  // destroyed elsewhere
    EXPECT_FALSE(Controller().CurrentLevel());
    Controller().Dispose();
    EXPECT_TRUE(LiveLevels().empty());
}

TEST_F(LevelFlowTest, BrokenLevelListKeepsTheLoadingScreenWithAClearError) {
    struct Case {
        const char* name;
        const char* levels;
        const char* message;
    };
    // For a missing template the message gives both the path and the slot in the list, which leads
    // straight to the bad entry.
    const Case cases[] = {
        {"empty list", "[]", "level list (_levelList) is empty"},
        {"missing template", R"(["Nope"])", "\"Levels/Level_Nope\" (_levelList[0])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the first case's error cannot satisfy the second.
        engine::ScopedLogCapture log;
        Boot({.levels = c.levels});
        Step(3);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.message));
        EXPECT_TRUE(LoadingPanel::instance()->IsShown());
        EXPECT_TRUE(LiveLevels().empty());
        // Level 2 wraps to the only entry of the one-item list, so the missing template is asked
        // for again.
        Controller().ChangeLevelTo(2);  // a later request fails the same way
        Step();
        EXPECT_TRUE(LiveLevels().empty());
        EXPECT_EQ(Count(trace, "Started"), 0);
    }
}

TEST_F(LevelFlowTest, TemplateWithoutLevelBehaviourIsRefused) {
    // Holds the level files written for this test and has to stay in scope while the level is
    // loaded.
    TempLevels data;
    data.Write("Levels/Level_Bare.json", R"({"root": {"name": "Bare", "children": [{"name": "Box"}]}})");
    engine::ScopedLogCapture log;
    Boot({.levels = R"(["Bare"])"});
    Step(2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "\"Levels/Level_Bare\" has no LevelBehaviour on its root"));
    EXPECT_TRUE(LoadingPanel::instance()->IsShown());
    // The refused level must not stay in the scene, not even as an object without its behaviour.
    EXPECT_FALSE(world.Find("Bare"));
    EXPECT_FALSE(Controller().CurrentLevel());
}

TEST_F(LevelFlowTest, SecondFaderRemovesItself) {
    Boot();
    CrossfadeBehaviour* first = CrossfadeBehaviour::Instance();
    ASSERT_TRUE(first);
    engine::Object* other = world.CreateObject("Fader2");
    other->AddComponent<CrossfadeBehaviour>();
    // The check waits a frame for the second fader to remove its object; the instance must still
    // be the first one.
    Step();
    EXPECT_EQ(CrossfadeBehaviour::Instance(), first);
    EXPECT_FALSE(world.Find("Fader2"));
}

TEST_F(LevelFlowTest, FadeGoesOpaqueThenBackInRealTime) {
    Boot({.fadeOut = 0.5f, .fadeIn = 0.5f});
    world.GetTime().SetTimeScale(0);  // fades ignore the game's time scale
    auto* image = CrossfadeBehaviour::Instance()->GetComponent<engine::Image>();
    // Half way through the fade out the alpha lies between clear and opaque. The wide bounds avoid
    // tying the test to one easing curve.
    Seconds(0.25);
    EXPECT_GT(image->GetColor().a, 0.2f);
    EXPECT_LT(image->GetColor().a, 1.0f);
    // Now 0.55 s in, past the opaque point at 0.5 s, where the level is made. The next 0.6 s
    // outlast the 0.5 s fade in, so the alpha must be exactly 0.
    Seconds(0.3);
    EXPECT_EQ(Count(trace, "Started"), 1);
    Seconds(0.6);
    EXPECT_EQ(image->GetColor().a, 0.0f);
    EXPECT_EQ(image->GetColor().r, 0.0f) << "the authored colour stays";
}

}  // namespace level_test

namespace level_test {

TEST_F(LevelFlowTest, WithoutAPanelManagerLevelsStillLoad) {
    LevelNavigation::Install(nullptr);  // the panel manager's, and the scene has none
    navigation = nullptr;
    // Capturing starts before Boot, so a warning given at any point of the load is found.
    engine::ScopedLogCapture log;
    Boot();
    Step(2);
    // Without a panel to wait for, the level must start all the same; the lack is logged as a
    // warning, not an error.
    EXPECT_EQ(Count(trace, "Started"), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no panel manager defines \"InGamePanel\""));
}

}  // namespace level_test
