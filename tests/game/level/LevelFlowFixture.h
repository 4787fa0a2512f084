/*
 * Runs a small level-flow scene in a world of its own and records what it raises as lines in one
 * shared trace, so a test can check both the events and their order. SetUp clears the static
 * state, registers the types, writes the level templates and installs the fake navigation, but
 * loads no scene: a test calls Boot for that. Step then drives everything, first the world and
 * then the navigation, and the subscriptions and the navigation append to the same trace. TearDown
 * undoes this and clears the static state again for the next test.
 */
#pragma once

#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerScript.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Analytics.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/shell/CrossfadeBehaviour.h"
#include "game/shell/GameController.h"
#include "game/shell/InLevelController.h"
#include "game/shell/InputController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/shell/LevelFlowTypes.h"
#include "game/shell/LevelNavigation.h"
#include "game/shell/LoadingPanel.h"
#include "game/stats/PlayerData.h"

namespace level_test {

using Trace = std::vector<std::string>;

// A data folder of its own for templates the shipped data must not hold.
class TempLevels : public test_support::TempDataFolder {
public:
    TempLevels() : TempDataFolder("levels") {}
    void Write(const std::string& relative, const std::string& text) const { WriteResource(relative, text); }
};

// A panel manager stand-in: the in-game panel becomes the active view `openDelay` frames after it
// is asked for, as a manager that opens on a later frame does.
class FakeNavigation final : public LevelNavigation {
public:
    explicit FakeNavigation(Trace& trace) : _trace(trace) {}
    // With 0 the panel is active before ShowInGamePanel returns. With 2 the first Tick counts down
    // to 1 and the second reaches 0 and activates it.
    int openDelay = 0;
    std::vector<std::pair<bool, float>> gameOvers;

    void ShowInGamePanel() override {
        // A request while the panel is active is dropped, so it adds no second trace line or
        // event. One made during a pending opening starts the countdown again.
        if (_inGame) return;
        _countdown = openDelay;
        if (_countdown == 0) Activate();
        else _opening = true;
    }
    bool IsInGamePanelActive() override { return _inGame; }
    // The panel's own opening, which runs after the manager has reported the new view.
    std::function<void()> onPanelOpened;
    void ShowGameOverPanel(bool success, float coins) override {
        _trace.push_back(fmt::format("nav.GameOverPanel({}, {})", success, coins));
        gameOvers.emplace_back(success, coins);
        // Cleared before the event is raised, so a listener that asks IsInGamePanelActive already
        // gets false.
        _inGame = false;
        ActiveViewChanged.Raise();
    }
    void Tick() {
        // The countdown moves only while an opening is pending, so idle frames leave it alone.
        if (_opening && --_countdown <= 0) Activate();
    }

private:
    // Both flags are set before the event, so listeners see the finished state and a later Tick
    // does not activate again. The panel's own callback runs last and may be left unset, as
    // calling an empty std::function would throw.
    void Activate() {
        _opening = false;
        _inGame = true;
        _trace.push_back("nav.InGamePanel active");
        ActiveViewChanged.Raise();
        if (onPanelOpened) onPanelOpened();
    }
    // Held by reference, so the trace must outlive this object.
    Trace& _trace;
    bool _inGame = false;
    bool _opening = false;
    int _countdown = 0;
};

// The boot scene's level-flow part, built from scene data, with every game-wide event recorded.
class LevelFlowTest : public ::testing::Test {
protected:
    struct SceneOptions {
        // Pasted into the scene as it stands, so it must be a valid JSON array. The default
        // entries match the templates that WriteLevels makes.
        std::string levels = R"(["1", "2", "3"])";
        float fadeOut = 0;
        float fadeIn = 0;
    };

    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterLevelFlowTypes();
        WriteLevels(levels);
        auto nav = std::make_unique<FakeNavigation>(trace);
        // The raw pointer is taken before the move, because `nav` is empty afterwards.
        navigation = nav.get();
        LevelNavigation::Install(std::move(nav));
    }
    void TearDown() override {
        // The subscriptions go first, while the world still exists, since one of them is on an
        // event of its Analytics system. The navigation stays installed until the world has shut
        // down.
        _tokens.clear();
        world.Shutdown();
        LevelNavigation::Install(nullptr);
        Reset();
    }
    // This state is static and outlives a fixture, so it is cleared on both sides of a test.
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        Game::Scripts::Models::PlayerData::ResetForTests();
        GameController::ResetForTests();
    }

    static std::string SceneText(const SceneOptions& o) {
        // Doubled braces are literal ones for fmt; {0} is the level list, {1} the fade-out and {2}
        // the fade-in. The fader's image covers the same area as the catcher but is no raycast
        // target, so that drags still reach the catcher.
        return fmt::format(R"({{"objects": [
  {{"name": "LevelController", "components": [{{"type": "LevelController", "fields": {{"_levelList": {0}}}}}]}},
  {{"name": "InLevelController", "components": [{{"type": "InLevelController"}}]}},
  {{"name": "UI", "components": [{{"type": "Canvas"}}, {{"type": "GraphicRaycaster"}}], "children": [
    {{"name": "Catcher", "id": "catcher", "components": [
      {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
      {{"type": "Image", "id": "catcherImage", "fields": {{"color": [1, 1, 1, 0]}}}},
      {{"type": "InputController", "fields": {{"_raycastCatcher": "catcherImage"}}}}]}},
    {{"name": "Loading", "components": [{{"type": "LoadingPanel"}}]}},
    {{"name": "Fader", "components": [
      {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
      {{"type": "Image", "fields": {{"color": [0, 0, 0, 1], "raycastTarget": false}}}},
      {{"type": "CrossfadeBehaviour", "fields": {{"CrossfadeOut": {1}, "CrossfadeIn": {2}}}}}]}}]}},
  {{"name": "Swerve", "components": [{{"type": "RepeatableSwerveTutorial", "fields":
      {{"_leftPoint": "left", "_rightPoint": "right", "_hand": "hand", "_container": "container"}}}}],
   "children": [{{"name": "Container", "id": "container", "active": false, "children": [
      {{"name": "Left", "id": "left", "transform": {{"position": [-2, 0, 0]}}}},
      {{"name": "Right", "id": "right", "transform": {{"position": [2, 0, 0]}}}},
      {{"name": "Hand", "id": "hand"}}]}}]}}
]}})",
                           o.levels, o.fadeOut, o.fadeIn);
    }

    // Plain level templates "1" to "3" (a LevelBehaviour and a ground): the flow is tested on its
    // own, apart from the shipped levels' gameplay.
    static void WriteLevels(const TempLevels& data) {
        for (int n = 1; n <= 3; ++n)
            data.Write(fmt::format("Levels/Level_{0}.json", n),
                       fmt::format(R"({{"root": {{"name": "Level_{0}", "components": [{{"type": "LevelBehaviour"}}],
                                   "children": [{{"name": "Ground"}}]}}}})",
                                   n));
    }

    // Loads the scene, starts the stat store and records the game-wide events.
    void Boot() { Boot(SceneOptions{}); }
    void Boot(const SceneOptions& o) {
        // A failed load ends Boot here, with no GameController made and nothing recorded.
        ASSERT_TRUE(engine::SceneLoader::LoadText(world, SceneText(o), "LevelFlowScene.json"));
        world.CreateObject("GameController")->AddComponent<GameController>();
        // Recording starts after the load, so events raised during the load itself are not in the
        // trace, while those from later steps are.
        Record();
    }

    // Call it once per world: a second call would enter each event twice.
    void Record() {
        _tokens.push_back(LevelController::LevelLoadRequested.Subscribe(
            [this](int level) { trace.push_back(fmt::format("LoadLevel({})", level)); }));
        _tokens.push_back(LevelBehaviour::Started.Subscribe([this] {
            trace.push_back("Started");
            // Read inside the handler, because both values may change before the test looks. Each
            // list gets one entry per "Started" line, in the same order.
            startedWithLoadingShown.push_back(LoadingPanel::instance()->IsShown());
            startedWithInputOn.push_back(InputController::instance()->isActive);
        }));
        _tokens.push_back(LevelBehaviour::Completed.Subscribe(
            [this](bool success) { trace.push_back(fmt::format("Completed({})", success)); }));
        _tokens.push_back(InLevelController::RunningState.Subscribe([this] { trace.push_back("RunningState"); }));
        // Counted apart from the trace, so the number of drag moves does not disturb checks on the
        // order of events.
        _tokens.push_back(InputController::Dragging.Subscribe([this](engine::Vec3) { ++drags; }));
        _tokens.push_back(world.GetSystem<engine::Analytics>().EventReported.Subscribe(
            [this](const engine::AnalyticsEvent& e) {
                // An event with level 2 ends in "(2)"; one without a level is just its prefixed
                // name.
                trace.push_back(e.level ? fmt::format("analytics.{}({})", e.name, *e.level) : "analytics." + e.name);
            }));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // Ticking after the world means that a panel asked for during a step with an openDelay
            // of 1 becomes active at the end of that same frame.
            if (navigation) navigation->Tick();
        }
    }
    // Counts 60 frames to a second and rounds to the nearest: 1.5 gives 90.5, cut to 90 steps.
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    // A drag across the play area, then a few frames.
    void Drag(engine::Vec2 from = {400, 900}, engine::Vec2 to = {700, 900}) {
        engine::PointerScript script;
        script.Drag(0, from, to, 4);
        auto& events = world.GetSystem<engine::EventSystem>();
        for (int f = 0; f < script.Length(); ++f) {
            // Fed before the step, so the world handles each pointer move in its own frame.
            script.Feed(events, f);
            Step();
        }
        Step();
    }

    LevelController& Controller() { return *LevelController::instance(); }
    // An object being destroyed can still be found, so it is left out here.
    std::vector<LevelBehaviour*> LiveLevels() {
        std::vector<LevelBehaviour*> out;
        for (auto* l : world.FindAll<LevelBehaviour>(true))
            if (!l->GetObject().IsDestroying()) out.push_back(l);
        return out;
    }
    // Matches whole lines: "Completed(true)" does not count "Completed(false)".
    static int Count(const Trace& t, const std::string& s) { return static_cast<int>(std::count(t.begin(), t.end(), s)); }

    // Members are destroyed in reverse order, so the world goes before the store and the data
    // folder it may use.
    TempLevels levels;
    engine::ScopedPreferencesStore store;
    engine::World world;
    Trace trace;
    // Not owned; valid from SetUp until TearDown installs null.
    FakeNavigation* navigation = nullptr;
    std::vector<bool> startedWithLoadingShown;
    std::vector<bool> startedWithInputOn;
    int drags = 0;

private:
    std::vector<engine::Subscription> _tokens;
};

}  // namespace level_test
