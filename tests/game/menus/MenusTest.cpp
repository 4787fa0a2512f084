#include "../level/LevelFlowFixture.h"

#include "engine/prefs/PreferencesStore.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "game/progression/ProgressionTypes.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/shell/CameraController.h"
#include "game/shell/EndGameUI.h"
#include "game/shell/MainMenuUI.h"
#include "game/shell/MenuTypes.h"

namespace menus_test {

using Game::Scripts::Models::PlayerData;

constexpr const char* kMenus = R"({"root": {"name": "Menus", "children": [
  {"name": "MainMenu", "components": [{"type": "MainMenuUI", "fields": {"_panel": "menuPanel"}}], "children": [
    {"name": "MenuPanel", "id": "menuPanelObject", "active": false, "components": [{"type": "RectTransform", "id": "menuPanel"}]}]},
  {"name": "EndGame", "components": [{"type": "EndGameUI", "fields": {"_continue": "continue", "_panel": "endPanel",
      "_backgroundBlacken": "blacken", "_highScore": {"_highScoreIndicator": "marker"}}}], "children": [
    {"name": "Blacken", "id": "blacken", "active": false},
    {"name": "EndPanel", "id": "endPanel", "active": false, "children": [
      {"name": "Continue", "components": [{"type": "RectTransform"}, {"type": "Button", "id": "continue"}]}]}]},
  {"name": "Marker", "id": "marker", "active": false},
  {"name": "Cameras", "components": [{"type": "CameraController", "fields":
      {"mainMenuCamera": "menuCam", "runningCamera": "runCam", "endGameCamera": "endCam"}}], "children": [
    {"name": "MenuCam", "id": "menuCam"},
    {"name": "RunCam", "id": "runCam", "active": false},
    {"name": "EndCam", "id": "endCam", "active": false}]}
]}})";

class MenusTest : public level_test::LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        RegisterProgressionTypes();
        RegisterMenuTypes();
    }

    // Boots the level flow with the saved best distance, adds the screens and lets the first
    // level start.
    void Start(float savedBest = 230) {
        Boot();
        PlayerData::Instance().SetHighScore(savedBest);
        AddMenus();
        Step(10);
        ASSERT_EQ(Count(trace, "Started"), 1);
    }
    void AddMenus() {
        std::string error;
        auto t = engine::Template::FromText(kMenus, "Menus.json", error);
        ASSERT_TRUE(t) << error;
        menus = engine::Instantiate(world, *t);
        ASSERT_TRUE(menus);
    }
    // By name under the newest screens, inactive ones included.
    engine::Object* Find(const std::string& name) { return FindUnder(menus, name); }
    static engine::Object* FindUnder(engine::Object* o, const std::string& name) {
        if (!o) return nullptr;
        if (o->Name() == name) return o;
        for (auto* child : o->GetTransform().Children())
            if (engine::Object* found = FindUnder(child, name)) return found;
        return nullptr;
    }
    bool Shown(const std::string& name) { return Find(name)->ActiveSelf(); }
    EndGameUI& EndGame() { return *Find("EndGame")->GetComponent<EndGameUI>(); }
    float MarkerZ() { return Find("Marker")->GetTransform().Position().z; }
    void ClickContinue() { Find("Continue")->GetComponent<engine::Button>()->OnClick.Raise(); }

    engine::Object* menus = nullptr;
};

TEST_F(MenusTest, MainMenuShowsFromLevelStartUntilTheRunStarts) {
    Start();
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(Shown("EndPanel"));
    EXPECT_FALSE(Shown("Blacken"));
    InLevelController::InvokeRunningState();
    EXPECT_FALSE(Shown("MenuPanel"));
}

TEST_F(MenusTest, CamerasSwitchOnRunStartAndAtTheEndGameTrigger) {
    Start();
    EXPECT_TRUE(Shown("MenuCam"));
    EXPECT_FALSE(Shown("RunCam"));
    InLevelController::InvokeRunningState();
    EXPECT_FALSE(Shown("MenuCam"));
    EXPECT_TRUE(Shown("RunCam"));
    EXPECT_FALSE(Shown("EndCam"));
    EndGameTrigger::EndGameStarted.Raise();
    EXPECT_FALSE(Shown("MenuCam"));
    EXPECT_FALSE(Shown("RunCam"));
    EXPECT_TRUE(Shown("EndCam"));
}

// Disabled for now: the level is not yet completed by the continue press in this fixture.
// One run's end per world: the fixture's world is shut down by its tear-down.
class RunEndTest : public MenusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunEndTest, ShowsTheScreenAndContinueCompletesTheLevelWithHowItEnded) {
    {
        const bool success = GetParam();
        Start();
        InLevelController::InvokeRunningState();
        (success ? PlayerController::Success : PlayerController::Failed).Raise();
        EXPECT_TRUE(Shown("EndPanel"));
        EXPECT_TRUE(Shown("Blacken"));
        EXPECT_EQ(EndGame().IsSuccess(), success);

        ClickContinue();
        EXPECT_EQ(Count(trace, fmt::format("Completed({})", success)), 1);
        EXPECT_FALSE(Shown("EndPanel"));
        EXPECT_TRUE(Shown("Blacken"));  // until the next level starts
        ClickContinue();                // a second press completes nothing more
        EXPECT_EQ(Count(trace, fmt::format("Completed({})", success)), 1);

        // The game-over screen's choice leads to the next level, whose start clears the background.
        Seconds(1.5);
        ASSERT_EQ(navigation->gameOvers.size(), 1u);
        Controller().Dispose();
        Controller().LoadLevel(2);
        Step(10);
        EXPECT_EQ(Count(trace, "Started"), 2);
        EXPECT_FALSE(Shown("Blacken"));
    }
}

INSTANTIATE_TEST_SUITE_P(FailedAndWon, RunEndTest, ::testing::Values(false, true));

TEST_F(MenusTest, ContinueWithoutALevelOnlyHidesTheScreen) {
    Start();
    for (auto* l : LiveLevels()) l->GetObject().Destroy();
    Step();
    PlayerController::Failed.Raise();
    engine::ScopedLogCapture log;
    ClickContinue();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no current level"));
    EXPECT_FALSE(Shown("EndPanel"));
    EXPECT_EQ(Count(trace, "Completed(false)"), 0);
}

TEST_F(MenusTest, MarkerFollowsTheBestReportAndTheBestIsSavedWhenTheRunEndsAndWhenTheScreenGoes) {
    Start(230);
    EXPECT_TRUE(Shown("Marker"));
    EXPECT_EQ(Find("Marker")->GetTransform().Position(), engine::Vec3(-5.1f, 3.71f, 230));

    // Reports equal to or behind the best leave the marker; NaN is ignored.
    for (float z : {230.f, 240.f, 250.f, 250.f, 245.f, std::nanf("")}) PlayerController::ScoreIncreased.Raise(z);
    EXPECT_FLOAT_EQ(MarkerZ(), 250);
    EXPECT_FLOAT_EQ(EndGame().GetHighScore().Value(), 250);
    PlayerController::Failed.Raise();
    // Written and committed as the run ends: a quit or a kill on the end-of-run screen keeps it.
    EXPECT_FLOAT_EQ(PlayerData::Instance().HighScore(), 250);
    EXPECT_FLOAT_EQ(engine::PreferencesStore::Instance().GetFloat(Game::Scripts::Models::StatKeys::HighScore), 250);
    EXPECT_FALSE(engine::PreferencesStore::Instance().HasUnsavedChanges());

    // A report after the run's end is saved when the screen goes.
    PlayerController::ScoreIncreased.Raise(255);
    menus->Destroy();
    Step();
    EXPECT_FLOAT_EQ(PlayerData::Instance().HighScore(), 255);

    // The next screen's marker starts at the saved best.
    AddMenus();
    Step();
    EXPECT_EQ(Find("Marker")->GetTransform().Position(), engine::Vec3(-5.1f, 3.71f, 255));
}

TEST_F(MenusTest, AWinResetsTheSavedBestAtOnceWhileTheMarkerStays) {
    Start(300);
    EXPECT_FLOAT_EQ(MarkerZ(), 300);
    PlayerController::ScoreIncreased.Raise(310);
    PlayerController::Success.Raise();
    EXPECT_FLOAT_EQ(PlayerData::Instance().HighScore(), 230);
    EXPECT_FLOAT_EQ(EndGame().GetHighScore().Value(), 230);
    EXPECT_FLOAT_EQ(MarkerZ(), 310);
    // A late report behind the marker never pulls it back.
    PlayerController::ScoreIncreased.Raise(260);
    EXPECT_FLOAT_EQ(MarkerZ(), 310);
}

}  // namespace menus_test
