#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/runner/endgame/FinishLineTrigger.h"
#include "tests/game/runner/CoinFixture.h"

namespace runner2_test {
namespace {

using engine::Vec3;

// The two end-of-level volumes at z = 50 and z = 80, an upgrade controller capping the tier at 2,
// and a trace of the announcements the character listens to.
class Triggers : public CoinTest {
protected:
    void SetUp() override {
        CoinTest::SetUp();
        upgrades = world.CreateObject("UpgradeController")->AddComponent<UpgradeController>();
        endGame = Volume<EndGameTrigger>("EndGame", 50);
        finish = Volume<FinishLineTrigger>("FinishLine", 80);
        _tokens.push_back(EndGameTrigger::EndGameStarted.Subscribe([this] { trace.push_back("EndGameStarted"); }));
        _tokens.push_back(FinishLineTrigger::Success.Subscribe([this] {
            // The character ends its run on this; the win is already saved when it hears it.
            if (!Plugins::QorvStats::PlayerStats::IsInitialized()) return trace.push_back("Success without a store");
            trace.push_back(fmt::format("Success tier={0} captured={1} level={2}", Data().PlayerTier(),
                                        Data().HasCapturedFinalMonster(), Data().CapturedFinalMonsterLevel()));
        }));
        world.Step();
    }
    template <class T>
    T* Volume(const std::string& name, float z) {
        engine::Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition({0, 0, z});
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return o->AddComponent<T>();
    }
    void Visit(engine::Object* who, float z) {
        who->GetTransform().SetPosition({0, 0, z});
        world.Step();
        who->GetTransform().SetPosition({0, 0, -100});
        world.Step();
    }

    UpgradeController* upgrades = nullptr;
    EndGameTrigger* endGame = nullptr;
    FinishLineTrigger* finish = nullptr;
    std::vector<std::string> trace;

private:
    std::vector<engine::Subscription> _tokens;
};

TEST_F(Triggers, OnlyThePlayerTagSetsThemOff) {
    for (const char* tag : {"Vimble", "Enemy", "Untagged", "player"}) {
        engine::Object* other = Toucher(tag);
        Visit(other, 50);
        Visit(other, 80);
        other->Destroy();
    }
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Data().PlayerTier(), 0);
    EXPECT_FALSE(Data().HasCapturedFinalMonster());
}

TEST_F(Triggers, EveryEntryIntoTheEndGameVolumeAnnouncesTheFinalStretch) {
    engine::Object* player = Toucher("Player");
    Visit(player, 50);
    Visit(player, 50);
    EXPECT_EQ(trace, (std::vector<std::string>{"EndGameStarted", "EndGameStarted"}));
}

TEST_F(Triggers, WinRaisesTheTierAndTheFinalCreatureThenAnnouncesSuccess) {
    Data().SetCapturedFinalMonsterLevel(40);
    Data().SetHighScore(300);
    engine::Object* player = Toucher("Player");
    Visit(player, 80);
    EXPECT_EQ(trace, (std::vector<std::string>{"Success tier=1 captured=true level=50"}));
    // The best distance is the end-of-run screen's to reset when it hears the character's win.
    EXPECT_EQ(Data().HighScore(), 300.0f);

    // Touching the line again in the same run is not a second win.
    Visit(player, 80);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(Data().CapturedFinalMonsterLevel(), 50);

    // The next level's line (the same one made active again) counts its own win, up to the cap.
    for (int level = 0; level < 2; ++level) {
        finish->GetObject().SetActive(false);
        finish->GetObject().SetActive(true);
        Visit(player, 80);
    }
    EXPECT_EQ(trace.back(), "Success tier=2 captured=true level=70");
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(Triggers, WinSaturatesTheCreatureLevelAndSurvivesAMissingStore) {
    Data().SetCapturedFinalMonsterLevel(std::numeric_limits<int>::max() - 3);
    finish->OnTriggeredWithPlayer();
    EXPECT_EQ(Data().CapturedFinalMonsterLevel(), std::numeric_limits<int>::max());

    // Without a store nothing can be saved, but the run still ends with its win.
    finish->GetObject().SetActive(false);
    finish->GetObject().SetActive(true);
    Plugins::QorvStats::PlayerStats::ResetForTests();
    engine::ScopedLogCapture log;
    finish->OnTriggeredWithPlayer();
    EXPECT_EQ(trace.back(), "Success without a store");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "not initialised"));
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 0);
}

}  // namespace
}  // namespace runner2_test
