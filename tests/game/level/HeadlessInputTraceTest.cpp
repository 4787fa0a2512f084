/*
 * Tests the headless run's scripted input and event trace, first alone and then together. Parse
 * turns JSON text into a script or an error, Feed hands over the events due on the coming frame,
 * and the world step after it lets the event system act on them. The last test plays a scripted
 * drag against a booted level, writes the trace to a temporary file and reads it back to compare
 * event order and frame numbers.
 */
#include "LevelFlowFixture.h"

#include "app/headless/EventTrace.h"
#include "app/headless/ScriptedInput.h"

namespace level_test {

TEST(ScriptedInputTest, BadScriptsNameTheFileAndTheEntry) {
    // message is only a part of the expected error, so a case can check the file name, the entry
    // or both.
    struct Case {
        const char* text;
        const char* message;
    };
    // Entries are counted from 0 but frames from 1: a bad second item is "entry 1", while frame 0
    // is refused. 1e39 and -3.5e38 are valid JSON numbers, yet lie beyond the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {"{", "drag.json: not valid JSON"},
        {R"({"frame": 1})", "drag.json: expected a list"},
        {R"([{"frame": 1, "kind": "down", "x": 1, "y": 2}, 3])", "drag.json: entry 1: expected an object"},
        {R"([{"kind": "down", "x": 1, "y": 2}])", "entry 0: \"frame\" is missing"},
        {R"([{"frame": 0, "kind": "down", "x": 1, "y": 2}])", "entry 0: \"frame\" must be 1 or more"},
        {R"([{"frame": 2.5, "kind": "down", "x": 1, "y": 2}])", "entry 0: \"frame\" must be a whole number"},
        {R"([{"frame": 1, "kind": "tap", "x": 1, "y": 2}])", "entry 0: \"kind\" must be"},
        {R"([{"frame": 1, "kind": "up", "x": "1", "y": 2}])", "entry 0: \"x\" must be a number"},
        {R"([{"frame": 1, "kind": "up", "x": 1}])", "entry 0: \"y\" is missing"},
        {R"([{"frame": 1, "kind": "up", "x": 1, "y": 2, "pointer": 3}])", "entry 0: unknown field \"pointer\""},
        {R"([{"frame": 1, "kind": "up", "x": 1, "y": 2}, {"frame": 2, "kind": "up", "x": 1e39, "y": 2}])",
         "drag.json: entry 1: \"x\" is 1e+39, beyond the range of a float"},
        {R"([{"frame": 1, "kind": "up", "x": 1, "y": -3.5e38}])", "entry 0: \"y\" is -3.5e+38, beyond the range"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ScriptedInput::Parse(c.text, "drag.json", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(app::ScriptedInput::Load("/nonexistent/drag.json", error));
    EXPECT_NE(error.find("/nonexistent/drag.json"), std::string::npos) << error;
}

TEST(ScriptedInputTest, EventsReachTheEventSystemOnTheirFrame) {
    std::string error;
    // The release is listed before the press on purpose: events go by their frame number, not by
    // their place in the list.
    auto script = app::ScriptedInput::Parse(
        R"([{"frame": 3, "kind": "up", "x": 5, "y": 6}, {"frame": 2, "kind": "down", "x": 5, "y": 6}])", "s.json",
        error);
    ASSERT_TRUE(script) << error;
    engine::World world;
    auto& events = world.GetSystem<engine::EventSystem>();
    std::vector<bool> downAfterFrame;
    for (int i = 0; i < 4; ++i) {
        // Feed comes before Step, and its first call stands for frame 1. So i = 1 delivers the
        // press of frame 2 and i = 2 the release of frame 3, which gives false, true, false,
        // false.
        script->Feed(world);
        world.Step();
        downAfterFrame.push_back(events.IsPointerDown(0));
    }
    EXPECT_EQ(downAfterFrame, (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(script->Finished());
}

// The headless run from the outside: a scripted drag after the level has loaded, traced to a file.
TEST_F(LevelFlowTest, ScriptedDragTracesTheRunStartInOrder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("monling-trace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string tracePath = (dir / "t.jsonl").string();
    std::string error;
    // The drag begins at frame 40, well after the level is made at frame 18, so it meets a level
    // that can start its run.
    auto input = app::ScriptedInput::Parse(R"([
        {"frame": 40, "kind": "down", "x": 400, "y": 900},
        {"frame": 41, "kind": "move", "x": 450, "y": 900},
        {"frame": 42, "kind": "move", "x": 500, "y": 900},
        {"frame": 43, "kind": "move", "x": 550, "y": 900},
        {"frame": 44, "kind": "up", "x": 550, "y": 900}])",
                                           "drag.json", error);
    ASSERT_TRUE(input) << error;
    Boot({.fadeOut = 0.3f});
    {
        // Opened after Boot and still in time for LoadLevel, which is expected on frame 1. The
        // trace is destroyed at the end of this block, before the file is read.
        auto trace = app::EventTrace::Open(tracePath, world, error);
        ASSERT_TRUE(trace) << error;
        for (int i = 0; i < 90; ++i) {
            input->Feed(world);
            Step();
        }
    }
    std::ifstream in(tracePath);
    std::vector<std::string> events;
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        // Each line of the trace is a JSON object of its own, so the file is parsed line by line
        // and not as a whole.
        lines.push_back(nlohmann::json::parse(line));
        events.push_back(lines.back()["event"]);
    }
    // Removed before the checks, so that a failing one does not leave the folder behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(events, (std::vector<std::string>{"LevelController.LoadLevel", "analytics.main_menu_loaded",
                                                "LevelBehaviour.Started", "analytics.gameplay_started",
                                                "InLevelController.RunningState", "analytics.level_started"}));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[2]["frame"], 18) << "made when the 0.3 s fade ends, 18 frames counting the one it began in";
    EXPECT_EQ(lines[5]["level"], 1);
    // Frame 40 only presses. The first move comes on frame 41, so the run cannot start earlier.
    EXPECT_GE(lines[4]["frame"].get<int>(), 41);
}

}  // namespace level_test
