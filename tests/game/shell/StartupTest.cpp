/*
 * Runs the application start-up without any screens, by creating a GameController in an empty
 * world, and checks what ends up in the preferences store. The first start grants currency and
 * gems, later starts must not repeat that, and pause and shutdown must write changed stats. Since
 * the stats and the controller's state are static, each simulated start resets them and leaves
 * only the store to carry values over. The last test covers how AudioPlayer shares out its
 * sources.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "game/core/CoroutineController.h"
#include "game/shell/AudioPlayer.h"
#include "game/shell/GameController.h"
#include "game/stats/PlayerData.h"

namespace startup_test {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Clears the statics but not the store, so calling it between two starts behaves like ending
    // and relaunching the application.
    static void Reset() {
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        GameController::ResetForTests();
    }
    // One application start against the store: the controller's creation runs the start-up.
    void Start() {
        // Without this reset a second start would still see the stats of the first in memory, and
        // the test would prove nothing about loading.
        Reset();
        engine::World world;
        world.CreateObject("GameController")->AddComponent<GameController>();
        EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);
        world.Step(2);
        // Shutting down counts as quitting, which saves stats that are still dirty.
        world.Shutdown();
    }
    engine::ScopedPreferencesStore _store;
};

TEST_F(StartupTest, StartsOverStoreStates) {
    struct Case {
        const char* name;
        bool captured;
        int savedFinalLevel;
        int expectedFinalLevel;
    };
    const Case cases[] = {
        {"not captured: reset to 40", false, 7, 40},
        {"captured: level kept", true, 50, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store, or the grant flags written by the previous case would
        // suppress the first grant.
        engine::PreferencesStore::Instance().DeleteAll();
        engine::PreferencesStore::Instance().Save();
        Start();  // first start: grants once
        auto& store = engine::PreferencesStore::Instance();
        // The fallback of -1 differs from each expected value, so a key that was never written
        // fails the check.
        EXPECT_EQ(store.GetFloat(StatKeys::CurrencyAmount, -1), 50.0f);
        EXPECT_EQ(store.GetInt(StatKeys::GemAmount, -1), 100);
        EXPECT_TRUE(store.GetBool(StatKeys::IsStartCurrencyAdded, false));
        EXPECT_TRUE(store.GetBool(StatKeys::StarterGemProvided, false));
        EXPECT_EQ(store.GetInt(StatKeys::CapturedFinalMonsterLevel, -1), 40);
        EXPECT_EQ(store.GetInt(StatKeys::PlayerLevel, -1), 1);

        // Written straight to the store between the two starts, as if a past session had left it.
        // An amount of 75 differs from the granted 50, so both a repeated grant and a reset would
        // show.
        store.SetBool(StatKeys::HasCapturedFinalMonster, c.captured);
        store.SetInt(StatKeys::CapturedFinalMonsterLevel, c.savedFinalLevel);
        store.SetFloat(StatKeys::CurrencyAmount, 75);
        store.Save();
        Start();  // second start: no further grant
        EXPECT_EQ(store.GetFloat(StatKeys::CurrencyAmount, -1), 75.0f);
        EXPECT_EQ(store.GetInt(StatKeys::GemAmount, -1), 100);
        EXPECT_EQ(store.GetInt(StatKeys::CapturedFinalMonsterLevel, -1), c.expectedFinalLevel);
    }
}

TEST_F(StartupTest, PauseAndQuitSaveWhatChanged) {
    engine::World world;
    world.CreateObject("GameController")->AddComponent<GameController>();
    world.Step(2);
    PlayerData::Instance().SetPlayerLevel(5);
    world.BroadcastPause(true);
    EXPECT_EQ(engine::PreferencesStore::Instance().GetInt(StatKeys::PlayerLevel, -1), 5);
    // A matching value alone could still be waiting in memory. This check shows that the store has
    // committed it.
    EXPECT_FALSE(engine::PreferencesStore::Instance().HasUnsavedChanges());
    PlayerData::Instance().SetPlayerLevel(6);
    world.Shutdown();
    EXPECT_EQ(engine::PreferencesStore::Instance().GetInt(StatKeys::PlayerLevel, -1), 6);
    EXPECT_FALSE(engine::PreferencesStore::Instance().HasUnsavedChanges());
}

TEST_F(StartupTest, DoAfterInitializedRunsOnce) {
    int runs = 0;
    // Before initialization the callback is only kept. The first Initialize runs it, the second
    // doesn't run it again, and a callback handed over afterwards runs at once.
    GameController::DoAfterInitialized([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    GameController::Initialize();
    GameController::Initialize();
    EXPECT_EQ(runs, 1);
    GameController::DoAfterInitialized([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(AudioPlayerTest, OverlappingSoundsGetNewSourcesAndIdleOnesAreReused) {
    engine::World world;
    engine::Object* o = world.CreateObject("Audio");
    o->AddComponent<engine::AudioSource>();
    auto* player = o->AddComponent<AudioPlayer>();
    const std::size_t made = o->GetComponents<engine::AudioSource>().size();  // the player's spares too
    auto clip = std::make_shared<engine::AudioClip>("hit", 0.1);
    player->PlayAudio(clip);
    player->PlayAudio(clip, 0.5f);
    // SourceCount gives the sources in use by the player, while the component count stays at what
    // it was after creation.
    EXPECT_EQ(player->SourceCount(), 2u);
    auto sources = o->GetComponents<engine::AudioSource>();
    EXPECT_EQ(sources.size(), made) << "a spare source took the second sound";
    std::vector<engine::AudioSource*> playing;
    for (auto* s : sources)
        if (s->IsPlaying()) playing.push_back(s);
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0], sources[0]);
    EXPECT_FLOAT_EQ(playing[1]->Volume(), 0.5f);
    // At 60 frames a second 20 frames last a third of a second, well over the clip's 0.1.
    world.Step(20);  // both clips are over
    EXPECT_FALSE(playing[0]->IsPlaying());
    // Both sources are idle now, so two more sounds must fit without a third source.
    player->PlayAudio(clip, 0.5f);
    player->PlayAudio(clip, 1.0f);  // the second idle source keeps the volume it was given before
    EXPECT_EQ(player->SourceCount(), 2u);
    EXPECT_EQ(o->GetComponents<engine::AudioSource>().size(), made);
    EXPECT_FLOAT_EQ(playing[0]->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(playing[1]->Volume(), 0.5f);
}

}  // namespace startup_test
