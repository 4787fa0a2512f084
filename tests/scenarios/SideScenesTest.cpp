// The scenes beside the game, as `--scene` opens them: the test level with its test triggers,
// the merge table and the sandbox of side prototypes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/DebugConsole.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/leaderboard/LeaderboardPopup.h"
#include "game/merge/MergeTableGrid.h"
#include "game/merge/MergeTableGridsController.h"
#include "game/merge/MergeTableItemBase.h"
#include "game/testing/DragTutorial.h"
#include "game/testing/ProgressBarViewBase.h"
#include "game/testing/SimpleMovementController.h"
#include "game/testing/TestPopup.h"
#include "game/testing/WerewolfHumanAnimations.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace scenarios {
namespace {

bool Shown(const engine::Component* c) { return c && c->GetObject().ActiveInHierarchy(); }

// The first component of a type, shown or not.
template <class T>
T* AnyOf(engine::World& world) {
    const auto all = world.FindAll<T>(true);
    return all.empty() ? nullptr : all.front();
}

// The test level: the bot starts the run, and the character runs through the three triggers in
// turn: the test popup, the league table (stacked over it), then the game-over screen with the
// fixed reward, without the level being completed.
TEST_F(GameScenario, TheTestLevelsTriggersOpenTheirScreensInTurn) {
    bootScene = "scenes/TestLevel.json";
    engine::ScopedLogCapture log;
    Boot();
    int testPopupAt = -1, leaguePopupAt = -1, gameOverAt = -1, frame = 0, closeTap = 0;
    bool leagueCloseShown = false;
    // A tester closes the test popup with its button once it shows it (one popup shows at a
    // time: the league table waits behind it). The bot's finger is lifted for that tap (one
    // finger at a time in the play area); the bot grips again after it.
    beforeStep = [&] {
        auto* test = AnyOf<Tavrin::Testing::TestPopup>(world());
        auto& events = world().GetSystem<engine::EventSystem>();
        const engine::Vec2 close{540, 760};
        switch (closeTap) {
        case 0:
            if (Shown(test) && test->CloseButton && test->CloseButton->GetObject().ActiveInHierarchy()) {
                botPlays = false;
                events.PointerUp(0, {540, 806});
                closeTap = 1;
            }
            break;
        case 1:
            events.PointerDown(5, close);
            closeTap = 2;
            break;
        case 2:
            events.PointerUp(5, close);
            botPlays = true;
            closeTap = 3;
            break;
        default:
            break;
        }
    };
    const bool reached = StepUntil([&] {
        ++frame;
        auto* test = AnyOf<Tavrin::Testing::TestPopup>(world());
        auto* league = AnyOf<Tavrin::Scripts::Views::Popups::LeaderboardPopup::LeaderboardPopup>(world());
        if (testPopupAt < 0 && Shown(test)) testPopupAt = frame;
        if (leaguePopupAt < 0 && Shown(league)) leaguePopupAt = frame;
        if (Shown(league) && league->CloseButtonOfTable() && league->CloseButtonOfTable()->GetObject().ActiveInHierarchy())
            leagueCloseShown = true;
        if (gameOverAt < 0 && Traced("GameOverPanel")) gameOverAt = frame;
        return gameOverAt >= 0;
    }, 60 * 40);
    ASSERT_TRUE(reached) << Problems(log.Sink());
    EXPECT_GT(testPopupAt, 0);
    EXPECT_GT(leaguePopupAt, testPopupAt) << "the league trigger stands after the test popup's\n" << Problems(log.Sink());
    EXPECT_GT(gameOverAt, leaguePopupAt);
    EXPECT_TRUE(leagueCloseShown) << "the league table shows its close button after its update animation";
    EXPECT_FALSE(Shown(AnyOf<Tavrin::Testing::TestPopup>(world()))) << "its close button closed the test popup";
    EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](const std::string& e) { return e.rfind("Completed", 0) == 0; }))
        << "the end-of-level trigger opens the game-over screen without completing the level";
    EXPECT_TRUE(Traced("LoadLevel(1)"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0) << Problems(log.Sink());
}

// From the main game, the debug console replaces the level with the test level at the same level
// number; its first trigger then opens the test popup, and the next level follows the list again.
TEST_F(GameScenario, TheDebugConsoleOpensTheTestLevelInTheMainGame) {
    engine::ScopedLogCapture log;
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 600)) << Problems(log.Sink());
    ASSERT_TRUE(world().GetSystem<engine::DebugConsole>().Run("Level/LoadTestLevel").ok) << Problems(log.Sink());
    const auto testLevel = [&] {
        auto* level = LevelController::instance() ? LevelController::instance()->CurrentLevel() : nullptr;
        return level && level->GetObject().Name() == "Level_Test";
    };
    ASSERT_TRUE(StepUntil(testLevel, 600)) << Problems(log.Sink());
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1) << "the level number stays";
    ASSERT_TRUE(StepUntil([&] { return Shown(AnyOf<Tavrin::Testing::TestPopup>(world())); }, 60 * 20))
        << Problems(log.Sink());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0) << Problems(log.Sink());
}

// A scene of its own loaded as monling-run loads one, stepped at 1/60 s.
class SideScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    void TearDown() override {
        if (world) world->Shutdown();
        world.reset();
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
    }
    void Load(const std::string& scene) {
        world = std::make_unique<engine::World>();
        engine::InstallAssetLoaders(*world);
        app::InstallWorldCanvasProjection(*world);
        ASSERT_TRUE(engine::SceneLoader::Load(*world, scene)) << Problems();
        camera = world->FindFirst<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        world->Step();
    }
    std::string Problems() {
        std::string out;
        for (const auto& e : log->Entries())
            if (e.level == engine::LogLevel::Warning || e.level == engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }
    engine::Vec2 Screen(const engine::Vec3& at) const {
        const engine::Vec3 p = camera->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    // A finger drag in screen pixels over `frames` frames; it first moves just past the drag
    // threshold so that the drag begins where it pressed.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 8, bool release = true) {
        auto& events = world->GetSystem<engine::EventSystem>();
        const engine::Vec2 way = to - from;
        const float length = std::sqrt(way.x * way.x + way.y * way.y);
        events.PointerDown(0, from);
        world->Step();
        events.PointerMove(0, from + way * (15.0f / std::max(length, 1.0f)));
        world->Step();
        for (int f = 1; f <= frames; ++f) {
            events.PointerMove(0, from + way * (static_cast<float>(f) / frames));
            world->Step();
        }
        if (!release) return;
        events.PointerUp(0, to);
        world->Step();
    }
    void Tap(engine::Vec2 at) {
        auto& events = world->GetSystem<engine::EventSystem>();
        events.PointerDown(0, at);
        world->Step();
        events.PointerUp(0, at);
        world->Step();
    }
    void Seconds(double s) { world->Step(static_cast<int>(s * 60.0 + 0.5)); }

    engine::ScopedLogCapture log;
    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
};

using Tavrin::Merge::Scripts::MergeTableGrid;
using Tavrin::Merge::Scripts::MergeTableGridsController;
using Tavrin::Merge::Scripts::MergeTableItemBase;

MergeTableItemBase* ItemIn(int slot) {
    MergeTableItemBase* item = nullptr;
    MergeTableGridsController::instance()->Grids().at(static_cast<std::size_t>(slot))->TryGetTableItemConnectedToGrid(item);
    return item;
}
std::string AssetIn(int slot) { return ItemIn(slot) ? ItemIn(slot)->ItemAssetName() : ""; }

// Two blue items of level 1 merge by a drag into one of level 2 in the target's slot; a drag of
// a blue onto an orange snaps back; SPAWN fills the first empty slot.
TEST_F(SideScene, TheMergeTableMergesByDragAndSpawnsByButton) {
    Load("scenes/Merge.json");
    ASSERT_EQ(MergeTableGridsController::instance()->Grids().size(), 9u);
    ASSERT_EQ(AssetIn(0), "MergeTableItemSO_Level1");
    ASSERT_EQ(AssetIn(1), "MergeTableItemSO_Level1");
    ASSERT_EQ(AssetIn(4), "MergeTableItemSO_Orange1");
    auto centre = [](MergeTableItemBase* item) { return item->GetTransform().Position() + engine::Vec3(0, 0.35f, 0); };

    Drag(Screen(centre(ItemIn(0))), Screen(centre(ItemIn(1))));
    Seconds(1.0);
    EXPECT_EQ(AssetIn(0), "");
    ASSERT_EQ(AssetIn(1), "MergeTableItemSO_Level2");
    EXPECT_EQ(ItemIn(1)->GetComponentsInChildren<engine::Label>().at(0)->Text(), "Lv.2");

    Drag(Screen(centre(ItemIn(2))), Screen(centre(ItemIn(4))));
    Seconds(1.0);
    EXPECT_EQ(AssetIn(2), "MergeTableItemSO_Level1") << "a blue does not merge with an orange";
    EXPECT_EQ(AssetIn(4), "MergeTableItemSO_Orange1");

    // The spawn button stands at the bottom centre of the 1080x1920 screen.
    Tap({540, 260});
    Seconds(0.2);
    EXPECT_EQ(AssetIn(0), "MergeTableItemSO_Level1") << "the first empty slot gets the new item";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0) << Problems();
}

// Every prototype of the sandbox runs: the cinematic jumps and lands, the walker walks with the
// joystick, the fill zone it starts in fills, and the older hand tutorial plays until a drag.
TEST_F(SideScene, TheSandboxRunsEachPrototype) {
    Load("scenes/Sandbox.json");
    auto* figure = world->FindFirst<WerewolfHumanAnimations>();
    auto* zone = world->FindFirst<ProgressBarViewBase>();
    auto* walker = world->FindFirst<SimpleMovementController>();
    auto* tutorial = AnyOf<DragTutorial>(*world);
    ASSERT_TRUE(figure && zone && walker && tutorial);

    ASSERT_TRUE(Shown(tutorial)) << "the Test component plays the older drag tutorial at once";
    const engine::Vec3 handStart = tutorial->HandImage->GetTransform().Position();
    float highest = 0, mostCounted = 0, handTravel = 0;
    bool filled = false;
    for (int f = 0; f < 60 * 5; ++f) {
        world->Step();
        highest = std::max(highest, figure->GetTransform().Position().y);
        mostCounted = std::max(mostCounted, zone->EnteringCounter());
        handTravel = std::max(handTravel, glm::length(tutorial->HandImage->GetTransform().Position() - handStart));
        filled = filled || (mostCounted >= 10 && zone->EnteringCounter() < 10);
    }
    EXPECT_GT(highest, 3.0f) << "the figure jumped";
    EXPECT_NEAR(figure->GetTransform().Position().y, 0.0f, 0.05f) << "and landed";
    EXPECT_TRUE(filled) << "the zone counted up to its end value and started again";
    EXPECT_GT(handTravel, 300.0f) << "the hand slides along its path";
    ASSERT_TRUE(Shown(tutorial));

    // Hold the joystick in the lower half and push it right: the walker walks right.
    const float x0 = walker->GetTransform().Position().x;
    Drag({540, 400}, {700, 400}, 8, false);
    Seconds(1.0);
    EXPECT_GT(walker->GetTransform().Position().x, x0 + 2.0f);
    world->GetSystem<engine::EventSystem>().PointerUp(0, {700, 400});
    world->Step();
    EXPECT_TRUE(Shown(tutorial)) << "a joystick drag is the joystick's, not the input hub's";

    // A drag in the upper half reaches the input hub and ends the older tutorial.
    Drag({300, 1400}, {700, 1400});
    EXPECT_FALSE(Shown(tutorial));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0) << Problems();
}

}  // namespace
}  // namespace scenarios
