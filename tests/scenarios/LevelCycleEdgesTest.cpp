#include "tests/scenarios/ScenarioFixture.h"

#include <climits>

#include "engine/services/DebugConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/shell/MovingCoinAnimator.h"

namespace scenarios {
namespace {

constexpr int kLevelFrames = 3600;  // a level from its load to the next one's, with room to spare

// The shipped game's end of a level driven from outside through the debug console, as
// `--debug "F:Category/Name"` does.
class LevelCycleEdges : public GameScenario {
protected:
    void Debug(const std::string& command) {
        const auto result = world().GetSystem<engine::DebugConsole>().Run(command);
        ASSERT_TRUE(result.ok) << command << ": " << result.message;
    }
    void LoadLevelFromTheConsole(int level) {
        Debug(fmt::format("Level/TargetLevelNo={}", level));
        Debug("Level/LoadLevel");
    }
    Trace Loads() const {
        Trace out;
        for (const auto& e : trace)
            if (e.rfind("LoadLevel(", 0) == 0) out.push_back(e);
        return out;
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(trace.begin(), trace.end(), event)); }
    // The one live level; null (with a failure) when there are more or none.
    LevelBehaviour* OnlyLevel() {
        std::vector<LevelBehaviour*> live;
        for (LevelBehaviour* l : world().FindAll<LevelBehaviour>(true))
            if (!l->GetObject().IsDestroying()) live.push_back(l);
        EXPECT_EQ(live.size(), 1u);
        return live.size() == 1 ? live[0] : nullptr;
    }
    Tavrin::Scripts::Views::Panels::GameOverPanel* GameOver() {
        auto all = world().FindAll<Tavrin::Scripts::Views::Panels::GameOverPanel>(true);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<float> ChangesSince(std::size_t from) const {
        return {coinChanges.begin() + static_cast<long>(from), coinChanges.end()};
    }
};

// The bot claims level 1's reward; half a second into the coin flight a level is loaded from the
// console. That level plays on: the last coin neither destroys it nor loads another, and the
// reward is paid once.
TEST_F(LevelCycleEdges, ALevelLoadedDuringTheCoinFlightIsTheOneThatPlaysOn) {
    Boot();
    MovingCoinAnimator* flight = world().FindFirst<MovingCoinAnimator>();
    ASSERT_TRUE(flight);
    ASSERT_TRUE(StepUntil([&] { return flight->IsFlying(); }, kLevelFrames)) << ::testing::PrintToString(trace);
    botPlays = false;  // no coins picked up on the new level
    const std::size_t changes = changesAtCompletion.at(0);
    for (int i = 0; i < 30; ++i) Step();
    LoadLevelFromTheConsole(5);
    ASSERT_TRUE(StepUntil([&] { return !flight->IsFlying() && Count("Started") == 2; }, 240));
    for (int i = 0; i < 120; ++i) Step();

    EXPECT_EQ(Loads(), (Trace{"LoadLevel(1)", "LoadLevel(5)"}));
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 5);
    EXPECT_EQ(store->GetInt(StatKeys::PlayerLevel, -1), 5);
    LevelBehaviour* level = OnlyLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetObject().Name(), "Level_5");
    EXPECT_EQ(ChangesSince(changes), std::vector<float>{50}) << "level 1's reward, once";
    ASSERT_TRUE(Player());
    ASSERT_TRUE(GameOver());
    EXPECT_FALSE(GameOver()->GetObject().ActiveSelf());
}

// A load asked for in the second between the end of the run and the game-over screen cancels
// that screen: it never opens over the new level nor pays the new level's reward for the old
// run, and the level loaded is the one that plays.
TEST_F(LevelCycleEdges, ALoadBeforeTheGameOverScreenCancelsIt) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return !changesAtCompletion.empty(); }, kLevelFrames)) << ::testing::PrintToString(trace);
    botPlays = false;
    const std::size_t changes = changesAtCompletion.at(0);
    for (int i = 0; i < 48; ++i) Step();
    ASSERT_FALSE(Traced("GameOverPanel"));
    LoadLevelFromTheConsole(4);
    ASSERT_TRUE(StepUntil([&] { return Count("Started") == 2; }, 240));
    for (int i = 0; i < 240; ++i) Step();

    EXPECT_FALSE(Traced("GameOverPanel"));
    EXPECT_EQ(Loads(), (Trace{"LoadLevel(1)", "LoadLevel(4)"}));
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 4);
    LevelBehaviour* level = OnlyLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetObject().Name(), "Level_4");
    EXPECT_EQ(ChangesSince(changes), std::vector<float>{});
}

// A saved level at the top of its range: the level is played, its bounded reward paid, and the
// game goes on with the same level number (the sanitizer build stops on any overflow here).
TEST_F(LevelCycleEdges, TheLastLevelNumberPlaysOnWithABoundedReward) {
    Boot([](engine::PreferencesStore& s) {
        s.SetInt(StatKeys::PlayerLevel, INT_MAX);
        s.Save();
    });
    ASSERT_TRUE(StepUntil([&] { return Count("Started") == 2; }, kLevelFrames)) << ::testing::PrintToString(trace);
    EXPECT_EQ(Loads(), (Trace{"LoadLevel(2147483647)", "LoadLevel(2147483647)"}));
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), INT_MAX);
    EXPECT_EQ(store->GetInt(StatKeys::PlayerLevel, -1), INT_MAX);
    ASSERT_EQ(changesAtLoad.size(), 2u);
    EXPECT_EQ(ChangesAfterCompleting(1).size(), 1u) << "paid once";
    EXPECT_EQ(coinsAtLoad.at(1), coinsAtCompletion.at(0) + 2147483647.0f) << "the largest 32-bit integer";
}

// With the gauge switched on, each choice pays exactly what the screen showed when it was made.
TEST_F(LevelCycleEdges, TheGaugePaysWhatItShowedAtTheChoice) {
    botPlays = false;
    Boot();
    auto* panel = GameOver();
    ASSERT_TRUE(panel);
    panel->SetAdsAvailable(true);  // before its first opening, which fixes the layout
    ASSERT_TRUE(StepUntil([&] { return Count("Started") == 1; }, 120));
    for (const int wait : {7, 19, 30, 44}) {
        SCOPED_TRACE(wait);
        LevelNavigation::Current().ShowGameOverPanel(true, 100);
        ASSERT_TRUE(StepUntil([&] { return panel->GetObject().ActiveInHierarchy(); }, 10));
        for (int i = 0; i < wait; ++i) Step();
        const float shown = panel->ResultEarnedAmount();
        ASSERT_GE(shown, 200.0f);
        engine::Transform* multiplied = panel->GetTransform().Find("Multiplied");
        const std::size_t from = coinChanges.size();
        ASSERT_TRUE(panel->ClaimButton());
        panel->ClaimButton()->Press();
        const std::string shownText = multiplied ? multiplied->GetObject().GetComponent<engine::Label>()->Text() : "";
        const int started = Count("Started");
        ASSERT_TRUE(StepUntil([&] { return Count("Started") == started + 1; }, 240));
        EXPECT_EQ(ChangesSince(from), std::vector<float>{shown});
        if (multiplied) {
            EXPECT_EQ(multiplied->GetObject().GetComponent<engine::Label>()->Text(), shownText);
        }
    }
}

// The creature option reaches the character's own queue once a level stands, and refuses with a
// warning when there is no character yet or no such place in its queue.
TEST_F(LevelCycleEdges, TheCreatureOptionFillsAPlaceOfTheCharactersQueueOrRefuses) {
    botPlays = false;
    engine::ScopedLogCapture log;
    Boot();
    Debug("Monling/MonlingLevel=40");
    Debug("Monling/MonlingIndexToRemove=1");
    Debug("Monling/AddMonling");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "the character has no creature queue"));

    ASSERT_TRUE(StepUntil([&] { return Count("Started") == 1 && Player(); }, 120));
    for (int i = 0; i < 5; ++i) Step();
    auto* queue = Player()->GetMonlingQueue();
    ASSERT_TRUE(queue);
    const std::size_t size = queue->MonlingQueue().size();
    ASSERT_GE(size, 2u);
    std::vector<int> levels;
    for (const auto& m : queue->MonlingQueue()) levels.push_back(m ? m->GetLevel() : -1);

    for (const int slot : {static_cast<int>(size), -1}) {
        Debug(fmt::format("Monling/MonlingIndexToRemove={}", slot));
        Debug("Monling/AddMonling");
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, fmt::format("no place {} in the character's queue", slot)));
    }
    std::vector<int> after;
    for (const auto& m : queue->MonlingQueue()) after.push_back(m ? m->GetLevel() : -1);
    EXPECT_EQ(after, levels) << "nothing changed by a refusal";

    Debug("Monling/MonlingIndexToRemove=1");
    Debug("Monling/AddMonling");
    Step();
    ASSERT_EQ(queue->MonlingQueue().size(), size);
    ASSERT_TRUE(queue->MonlingAt(1));
    EXPECT_EQ(queue->MonlingAt(1)->GetLevel(), 40);
}

}  // namespace
}  // namespace scenarios
