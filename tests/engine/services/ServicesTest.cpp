/*
 * Exercises three world systems through their public calls: the analytics log, the debug console
 * and the haptics player. The analytics fixture gives each test its own temporary folder and a
 * fake clock, so the written lines can be compared as exact text and then parsed back. The console
 * tests register options from a component and drive them by text commands, relying on state
 * carried from one command to the next. The haptics test plays presets with stepping and switching
 * off in between, then compares counts, history and raised events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Haptics.h"

namespace {

namespace fs = std::filesystem;

// The members are destroyed in reverse order, so the world goes first, while the clock that its
// time source captures through this still exists.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so two tests of this fixture never share a
        // folder. The folder is also cleared up front, because files left by an interrupted run
        // would be appended to and upset the counts.
        folder = fs::temp_directory_path() / ("monling_analytics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        // Each reading advances the clock by 1.5, so the first event is stamped 1001.5 and the
        // second 1003.0. The exact times below hold only if an event reads the clock once.
        analytics().SetTimeSource([this] { return clock += 1.5; });
    }
    void TearDown() override { fs::remove_all(folder); }
    engine::Analytics& analytics() { return world.GetSystem<engine::Analytics>(); }

    fs::path folder;
    double clock = 1000;
    engine::World world;
};

TEST_F(AnalyticsTest, TheFourEventsAreWrittenAsJsonLinesAndReadBack) {
    analytics().SetDataFolder(folder / "user");  // made when missing
    std::vector<std::string> traced;
    auto token = analytics().EventReported.Subscribe([&](const engine::AnalyticsEvent& e) { traced.push_back(e.name); });
    analytics().MainMenuLoaded();
    analytics().GameplayStarted();
    analytics().LevelStarted(7);
    analytics().LevelCompleted();

    std::ifstream in(folder / "user" / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // This fixes the file format: the key order, one decimal on the time, and a level key only on
    // the event that has a level.
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"event":"main_menu_loaded","t":1001.5})", R"({"event":"gameplay_started","t":1003.0})",
                                               R"({"event":"level_started","level":7,"t":1004.5})",
                                               R"({"event":"level_completed","t":1006.0})"}));
    // The reader must give back exactly what memory holds, including the times and the absent
    // levels.
    const auto read = engine::Analytics::ReadFile(analytics().FilePath());
    EXPECT_EQ(read, std::vector<engine::AnalyticsEvent>(analytics().Recorded().begin(), analytics().Recorded().end()));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[2].level, 7);
    EXPECT_FALSE(read[3].level.has_value());
    EXPECT_EQ(traced, (std::vector<std::string>{"main_menu_loaded", "gameplay_started", "level_started", "level_completed"}));
}

TEST_F(AnalyticsTest, LaterRunsAppendAndDamagedLinesAreSkippedByName) {
    analytics().SetDataFolder(folder);
    analytics().LevelStarted(1);
    {
        std::ofstream(folder / "analytics.jsonl", std::ios::app) << "{\"event\":\"level_st\n"
                                                                 << R"({"event":"level_started","level":"two","t":1})" << "\n";
    }
    engine::World second;
    auto& again = second.GetSystem<engine::Analytics>();
    again.SetDataFolder(folder);
    again.LevelStarted(2);
    engine::ScopedLogCapture capture;
    const auto read = engine::Analytics::ReadFile(folder / "analytics.jsonl");
    // Damaged lines cost only themselves: the good lines on either side are returned in file
    // order.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].level, 1);
    EXPECT_EQ(read[1].level, 2);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "analytics.jsonl: line 2"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "analytics.jsonl: line 3"));
}

TEST_F(AnalyticsTest, WithoutAWritableFolderEventsAreStillRecordedAndRaised) {
    fs::create_directories(folder);
    // A regular file occupies the path, so no folder can be made there and opening the log must
    // fail.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    engine::ScopedLogCapture capture;
    analytics().SetDataFolder(folder / "blocker");
    analytics().LevelStarted(3);
    analytics().LevelCompleted();
    // Two events were reported but one warning is expected, so a failing folder does not flood the
    // log.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(analytics().Recorded().size(), 2u);
}

// The file is the record: memory keeps only the latest events, however long the session.
TEST_F(AnalyticsTest, MemoryKeepsABoundedWindowWhileTheFileKeepsEverything) {
    analytics().SetDataFolder(folder);
    // Three full windows and five more, so old events are dropped many times over. If kHistory
    // were 100, the total would be 305 and the window would hold levels 206 to 305.
    const int total = static_cast<int>(engine::Analytics::kHistory) * 3 + 5;
    for (int level = 1; level <= total; ++level) analytics().LevelStarted(level);
    const auto& recent = analytics().Recorded();
    ASSERT_EQ(recent.size(), engine::Analytics::kHistory);
    EXPECT_EQ(recent.front().level, total - static_cast<int>(engine::Analytics::kHistory) + 1);
    EXPECT_EQ(recent.back().level, total);
    // The reported count covers the whole session and does not shrink when the window drops
    // events.
    EXPECT_EQ(analytics().ReportedCount(), static_cast<std::size_t>(total));
    EXPECT_EQ(engine::Analytics::ReadFile(analytics().FilePath()).size(), static_cast<std::size_t>(total));
}

// Registers two properties and two actions when created, passing itself as the owner so the
// console can drop them when it is destroyed. The lambdas capture this, so they must not outlive
// the component.
class Options : public engine::Component {
public:
    int targetLevel = 0;
    int loads = 0;
    float speed = 1;
    void OnCreate() override {
        auto& console = GetWorld().GetSystem<engine::DebugConsole>();
        console.AddIntProperty("Level", "TargetLevelNo", [this] { return targetLevel; }, [this](int v) { targetLevel = v; }, 1, this);
        console.AddAction("Level", "LoadLevel", [this] { ++loads; }, this);
        // The console passes values as double, so the setter narrows to the float field. The 0.25
        // is the step that Nudge multiplies.
        console.AddProperty("Tuning", "Speed", [this] { return speed; }, [this](double v) { speed = static_cast<float>(v); }, 0.25, this);
        // Throws on purpose, to show that Run turns an exception into a failed result carrying its
        // text.
        console.AddAction("Tuning", "Fail", [] { throw std::runtime_error("nope"); }, this);
    }
};

TEST(DebugConsoleTest, ListsOptionsByCategoryAndRunsThemByText) {
    engine::World world;
    auto* options = world.CreateObject("DebugOptions")->AddComponent<Options>();
    auto& console = world.GetSystem<engine::DebugConsole>();
    EXPECT_EQ(console.Categories(), (std::vector<std::string>{"Level", "Tuning"}));
    ASSERT_EQ(console.Properties().size(), 2u);
    EXPECT_EQ(console.Properties()[0].Path(), "Level/TargetLevelNo");
    EXPECT_TRUE(console.Properties()[0].integer);
    EXPECT_DOUBLE_EQ(console.Properties()[1].step, 0.25);

    struct Case {
        const char* command;
        bool ok;
        const char* message;
    };
    // The rows run in order against the same component, so later ones depend on earlier ones. The
    // level becomes 5, then 2.6 is rounded to 3 because the property is an integer, and the bare
    // path reads that 3 back. The rejected rows must leave it there.
    const Case cases[] = {
        {"Level/TargetLevelNo=5", true, "Level/TargetLevelNo = 5"},
        {"Level/LoadLevel", true, "Level/LoadLevel done"},
        {" Tuning/Speed = 1.5 ", true, "Tuning/Speed = 1.5"},
        {"Level/TargetLevelNo=2.6", true, "Level/TargetLevelNo = 3"},
        {"Level/TargetLevelNo", true, "Level/TargetLevelNo = 3"},
        {"Level/TargetLevelNo=1,5", false, "'1,5' is not a number"},
        {"Level/TargetLevelNo=nan", false, "is not a number"},
        {"Level/LoadLevel=1", false, "is an action"},
        {"Level/Nothing", false, "no debug option Level/Nothing"},
        {"LoadLevel", false, "expected Category/Name"},
        {"Tuning/Fail", false, "Tuning/Fail failed: nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto result = console.Run(c.command);
        EXPECT_EQ(result.ok, c.ok);
        // Only a part of the message has to match, so a row can name just the telling words.
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    }
    EXPECT_EQ(options->targetLevel, 3);
    // Of the three commands that mention LoadLevel, only the plain full path runs it; the one with
    // a value and the one without a category are refused.
    EXPECT_EQ(options->loads, 1);
    EXPECT_FLOAT_EQ(options->speed, 1.5f);
    // One step down: 1.5 - 1 * 0.25 = 1.25.
    EXPECT_TRUE(console.Nudge("Tuning/Speed", -1).ok);
    EXPECT_FLOAT_EQ(options->speed, 1.25f);
}

TEST(DebugConsoleTest, OptionsGoWithTheirOwnerAndAReloadRegistersCleanly) {
    engine::ScopedLogCapture capture;
    engine::World world;
    auto* first = world.CreateObject("DebugOptions")->AddComponent<Options>();
    first->GetObject().Destroy();
    // The step lets the destruction take effect before the console is asked again.
    world.Step();
    auto& console = world.GetSystem<engine::DebugConsole>();
    EXPECT_FALSE(console.Run("Level/LoadLevel").ok);
    EXPECT_TRUE(console.Categories().empty());
    auto* second = world.CreateObject("DebugOptions")->AddComponent<Options>();
    EXPECT_TRUE(console.Run("Level/LoadLevel").ok);
    EXPECT_EQ(second->loads, 1);
    // The same paths were registered again, but their first owner is gone, so this does not count
    // as a duplicate.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0);
    // A second live registration under the same path replaces the first, with a warning.
    world.CreateObject("Again")->AddComponent<Options>();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "added twice"));
    // The duplicates replaced their namesakes, so there are two actions and not four.
    EXPECT_EQ(console.Actions().size(), 2u);
}

TEST(HapticsTest, PresetsAreCountedAndTracedUnlessSwitchedOff) {
    engine::World world;
    auto& haptics = world.GetSystem<engine::Haptics>();
    std::vector<engine::HapticPattern> traced;
    auto token = haptics.Played.Subscribe([&](engine::HapticPattern p) { traced.push_back(p); });
    haptics.PlayPreset(engine::HapticPattern::LightImpact);
    // Stepping once between the two light impacts gives the second one frame number 1, which is
    // checked in the history below.
    world.Step();
    haptics.PlayPreset(engine::HapticPattern::LightImpact);
    haptics.PlayPreset(engine::HapticPattern::Success);
    haptics.SetEnabled(false);
    // Played while switched off, so it must reach neither the counts, the history nor the
    // subscriber. The total stays at two light impacts and one success.
    haptics.PlayPreset(engine::HapticPattern::HeavyImpact);
    EXPECT_EQ(haptics.Count(engine::HapticPattern::LightImpact), 2);
    EXPECT_EQ(haptics.Count(engine::HapticPattern::HeavyImpact), 0);
    EXPECT_EQ(haptics.TotalCount(), 3);
    ASSERT_EQ(haptics.History().size(), 3u);
    EXPECT_EQ(haptics.History()[1].frame, 1);
    EXPECT_EQ(traced.size(), 3u);
    haptics.SetEnabled(true);
    // Far more plays than the history may hold, so its size must stop exactly at the limit.
    for (int i = 0; i < 1000; ++i) haptics.PlayPreset(engine::HapticPattern::Selection);
    EXPECT_EQ(haptics.History().size(), engine::Haptics::kHistory);
}

}  // namespace
