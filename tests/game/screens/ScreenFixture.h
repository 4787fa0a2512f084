/*
 * Builds a playable scene out of JSON text for the screen tests and drives it frame by frame.
 * SetUp clears the static state and puts a temporary data folder, a scoped preferences store and a
 * world in place. A test then calls Boot, which loads the scene and steps until level 1 and the
 * in-game panel are up, and may go on with OpenGameOver. Events met on the way are written to
 * trace as text, so a test can compare their order. TearDown undoes all this, subscriptions first.
 */
#pragma once

#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/navigation/NavigationTypes.h"
#include "game/navigation/PanelManager.h"
#include "game/shell/CurrencyElement.h"
#include "game/shell/GameController.h"
#include "game/shell/GameOverPanel.h"
#include "game/shell/GameOverPanelParams.h"
#include "game/shell/InGamePanel.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/shell/LevelFlowTypes.h"
#include "game/shell/LevelNavigation.h"
#include "game/shell/ScreenTypes.h"
#include "game/stats/PlayerData.h"

namespace screens_test {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;
using Game::Scripts::Views::Elements::CurrencyElement;
using Tavrin::Scripts::Views::Panels::GameOverPanel;
using Tavrin::Scripts::Views::Panels::GameOverPanelParams;
using Tavrin::Scripts::Views::Panels::InGamePanel;
using Trace = std::vector<std::string>;

// The boot scene's screens as a designer lays them out: the panel manager with the in-game and
// game-over panels (both layouts, a two-field gauge, a coin flight to the coin counter) and the
// level controller over the shipped level templates.
class ScreenTest : public ::testing::Test {
protected:
    // Variations of the scene. The ads flag becomes the game-over panel's _adsAvailable, coins is
    // the number of coin images in the flight, and without the animator the Coins object is left
    // out and _movingCoin is null.
    struct SceneOptions {
        bool ads = false;
        int coins = 3;
        bool animator = true;
    };

    // The clearing comes first, so that state left by an earlier test can't reach this one. The
    // type registrations have to precede Boot, because the scene JSON names its components by
    // type.
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        KestrumNavigation::RegisterNavigationTypes();
        RegisterLevelFlowTypes();
        RegisterScreenTypes();
        LevelNavigation::Install(nullptr);
        // Plain level templates "1" to "3": the screens are tested apart from the shipped levels'
        // gameplay.
        _data = std::make_unique<test_support::TempDataFolder>("screens");
        for (int n = 1; n <= 3; ++n)
            _data->WriteResource(fmt::format("Levels/Level_{0}.json", n),
                                 fmt::format(R"({{"root": {{"name": "Level_{0}", "components": [{{"type": "LevelBehaviour"}}],
                                             "children": [{{"name": "Ground"}}]}}}})",
                                             n));
        _store = std::make_unique<engine::ScopedPreferencesStore>();
        _world = std::make_unique<engine::World>();
    }
    // The order matters. The trace lambdas capture this fixture, so their subscriptions end before
    // shutdown can raise anything. The world shuts down while the scoped store is still in place,
    // so what start-up code saves at quit lands there. The data folder goes last, after its users.
    void TearDown() override {
        tokens.clear();
        trace.clear();
        world().Shutdown();
        _world.reset();
        _store.reset();
        _data.reset();
        LevelNavigation::Install(nullptr);
        Reset();
    }
    // These are process-wide statics that outlive a world, which is why both SetUp and TearDown
    // clear them. A new static used by the screens needs its reset here too, or tests begin to
    // depend on their order.
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        KestrumNavigation::Nav::Reset();
        PlayerData::ResetForTests();
        GameController::ResetForTests();
    }

    // A RectTransform component as a JSON fragment, to be pasted into a "components" list. Its
    // braces are already single when it is inserted as an argument, so SceneText doesn't escape
    // them again.
    static std::string Rect(float x = 0, float y = 0) {
        return fmt::format(R"({{"type": "RectTransform", "fields": {{"anchoredPosition": [{}, {}]}}}})", x, y);
    }

    // Objects refer to each other by "id", so an id and the fields naming it must change together.
    // The coin list is built first, because both the animator's _coins field and its children
    // depend on the count.
    static std::string SceneText(const SceneOptions& o) {
        std::string coinObjects;
        std::string coinIds;
        for (int i = 0; i < o.coins; ++i) {
            // The separator goes in front of each entry but the first, which keeps the JSON valid
            // for any count. With coins = 3 the ids become "coin0", "coin1", "coin2", and with 0
            // both lists stay empty.
            coinObjects += fmt::format(R"({}{{"name": "Coin{}", "id": "coin{}", "components": [{}, {{"type": "Image"}}]}})",
                                       i ? ", " : "", i, i, Rect());
            coinIds += fmt::format(R"({}"coin{}")", i ? ", " : "", i);
        }
        // The fragment carries its own leading comma, since it is appended behind PlainGroup in
        // the children of the game-over panel. The empty string therefore leaves a valid list.
        const std::string animator =
            o.animator ? fmt::format(R"(, {{"name": "Coins", "id": "coins", "components": [{}, {{"type": "MovingCoinAnimator",
              "fields": {{"_coins": [{}], "_targetPosition": "counter", "_targetPositionOffset": [0, 10, 0]}}}}],
              "children": [{}]}})",
                                     Rect(), coinIds, coinObjects)
                       : "";
        // Arguments by number: 0 is a rect at the origin, 1 the ads flag, 2 the coin animator's id
        // or null, 3 the left end of the gauge, 4 its right end, 5 and 6 the two fields, 7 the
        // animator object. The needle shares argument 3 with GaugeStart, so it rests at x = -300.
        // The gauge runs to 300, with field A (times 2) at -100 and field B (times 3) at 100. Both
        // panels start inactive and are opened by the navigation.
        return fmt::format(R"({{"objects": [
  {{"name": "LevelController", "components": [{{"type": "LevelController", "fields": {{"_levelList": ["1", "2", "3"]}}}}]}},
  {{"name": "Hud", "components": [{{"type": "Canvas"}}], "children": [
    {{"name": "Counter", "id": "counter", "components": [{0}, {{"type": "Label"}},
       {{"type": "CurrencyElement", "fields": {{"_currencyText": "counter", "_coinContainer": "coinIcon"}}}}],
     "children": [{{"name": "CoinIcon", "id": "coinIcon", "components": [{0}]}}]}}]}},
  {{"name": "Panels", "components": [{{"type": "Canvas"}}, {{"type": "GraphicRaycaster"}},
     {{"type": "KestrumNavigation.PanelManager", "fields": {{"Variations": {{"m_keys": ["Default"], "m_values": [
       {{"m_keys": ["InGamePanel", "GameOverPanel"], "m_values": ["inGame", "gameOver"]}}]}}}}}}],
   "children": [
    {{"name": "InGamePanel", "id": "inGame", "active": false, "components": [{0},
       {{"type": "InGamePanel", "fields": {{"_levelText": "levelText", "_upgradeContainer": "upgrades", "isUpgradeAvailable": true}}}}],
     "children": [{{"name": "LevelText", "id": "levelText", "components": [{0}, {{"type": "Label"}}]}},
                  {{"name": "Upgrades", "id": "upgrades", "active": false}}]}},
    {{"name": "GameOverPanel", "id": "gameOver", "active": false, "components": [{0},
       {{"type": "GameOverPanel", "fields": {{
         "_victoryEmoji": "emoji_win", "_defeatEmoji": "emoji_lose",
         "_multiplierFields": [{{"Field": "fieldA", "FieldText": "fieldA", "MultiplierValue": 2}},
                               {{"Field": "fieldB", "FieldText": "fieldB", "MultiplierValue": 3}}],
         "_levelCompleteMessage": "message", "_movingCoin": {2}, "_emojiBackground": "emojiBg", "_emojiImage": "emojiImage",
         "_rejectButton": "reject", "_rejectButtonText": "rejectText", "_multipliedAmountText": "multiplied",
         "_uiGroupWithAd": {{"GroupMainObject": "adGroup", "EarnedAmountText": "adEarned", "ClaimButton": "adClaim",
           "ClaimButtonText": "adClaimText", "MultiplierGauge": "needle", "MultiplierGaugeStartPos": "gaugeStart",
           "MultiplierGaugeEndPos": "gaugeEnd", "InitialCoinTransform": "adCoinStart"}},
         "_uiGroupWithNoAd": {{"GroupMainObject": "plainGroup", "ClaimButton": "plainClaim",
           "ClaimButtonText": "plainClaimText", "EarnedAmountText": "plainEarned", "InitialCoinTransform": "plainCoinStart"}},
         "_adsAvailable": {1}}}}}],
     "children": [
      {{"name": "Message", "id": "message", "components": [{0}, {{"type": "Label"}}]}},
      {{"name": "EmojiBackground", "id": "emojiBg", "components": [{0}], "children": [
         {{"name": "Emoji", "id": "emojiImage", "components": [{0}, {{"type": "Image"}}]}}]}},
      {{"name": "Multiplied", "id": "multiplied", "components": [{0}, {{"type": "Label"}}]}},
      {{"name": "Reject", "id": "reject", "components": [{0}, {{"type": "Image"}}, {{"type": "Button"}}], "children": [
         {{"name": "RejectText", "id": "rejectText", "components": [{0}, {{"type": "Label"}}]}}]}},
      {{"name": "AdGroup", "id": "adGroup", "active": false, "components": [{0}], "children": [
         {{"name": "Earned", "id": "adEarned", "components": [{0}, {{"type": "Label"}}]}},
         {{"name": "Claim", "id": "adClaim", "components": [{0}, {{"type": "Image"}}, {{"type": "Button"}}], "children": [
            {{"name": "ClaimText", "id": "adClaimText", "components": [{0}, {{"type": "Label"}}]}}]}},
         {{"name": "Needle", "id": "needle", "components": [{3}]}},
         {{"name": "GaugeStart", "id": "gaugeStart", "components": [{3}]}},
         {{"name": "GaugeEnd", "id": "gaugeEnd", "components": [{4}]}},
         {{"name": "FieldA", "id": "fieldA", "components": [{5}, {{"type": "Label"}}]}},
         {{"name": "FieldB", "id": "fieldB", "components": [{6}, {{"type": "Label"}}]}},
         {{"name": "CoinStart", "id": "adCoinStart", "components": [{0}]}}]}},
      {{"name": "PlainGroup", "id": "plainGroup", "active": false, "components": [{0}], "children": [
         {{"name": "Earned", "id": "plainEarned", "components": [{0}, {{"type": "Label"}}]}},
         {{"name": "Claim", "id": "plainClaim", "components": [{0}, {{"type": "Image"}}, {{"type": "Button"}}], "children": [
            {{"name": "ClaimText", "id": "plainClaimText", "components": [{0}, {{"type": "Label"}}]}}]}},
         {{"name": "CoinStart", "id": "plainCoinStart", "components": [{0}]}}]}}
      {7}]}}]}}
]}})",
                           Rect(), o.ads ? "true" : "false", o.animator ? "\"coins\"" : "null", Rect(-300, 0),
                           Rect(300, 0), Rect(-100, 0), Rect(100, 0), animator);
    }

    // Boots the start-up and the screens, and plays until level 1 is under way.
    void Boot() { Boot(SceneOptions{}); }
    // Returns void because gtest's ASSERT macros need that. The GameController is created before
    // the scene is loaded, so the start-up has begun by the time the screens exist.
    void Boot(const SceneOptions& o) {
        world().CreateObject("GameController")->AddComponent<GameController>();
        ASSERT_TRUE(engine::SceneLoader::LoadText(world(), SceneText(o), "ScreensScene.json"));
        // The tokens are stored in the fixture because a subscription has to last beyond this
        // function, up to TearDown.
        tokens.push_back(LevelController::LevelLoadRequested.Subscribe(
            [this](int level) { trace.push_back(fmt::format("LoadLevel({})", level)); }));
        std::shared_ptr<Qorvath::Plugins::QorvStats::Models::BaseStat> coins;
        ASSERT_TRUE(PlayerData::Stats.TryGetValue(StatKeys::CurrencyAmount, coins));
        tokens.push_back(coins->Changed.Subscribe([this] {
            trace.push_back(fmt::format("coins={}", PlayerData::Instance().CurrencyAmount()));
        }));
        // Waits at most 30 frames and stops as soon as both the panel is active and a level
        // exists. The asserts below tell a timeout from success.
        for (int i = 0; i < 30 && !(InGame()->GetObject().ActiveSelf() && Levels().CurrentLevel()); ++i) Step();
        ASSERT_TRUE(InGame()->GetObject().ActiveSelf());
        ASSERT_TRUE(Levels().CurrentLevel());
        // Drops the entries from start-up and the first level load, so a test's trace holds only
        // what the test itself caused.
        trace.clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().Step();
    }
    // Converts at 60 frames a second, and the 0.5 rounds to the nearest frame: 1.5 seconds gives
    // 90.5, cut to 90 frames. Meant for times that aren't negative.
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    // Opens the game-over screen as the level flow does, and waits for it.
    void OpenGameOver(bool success, float coins) {
        KestrumNavigation::Nav::Panel()->ChangePanel(std::make_shared<GameOverPanelParams>(success, coins));
        // The panel change may take some frames to show, so this polls for up to 10 and leaves the
        // verdict to the assert.
        for (int i = 0; i < 10 && !GameOver()->GetObject().ActiveSelf(); ++i) Step();
        ASSERT_TRUE(GameOver()->GetObject().ActiveSelf());
    }

    // The true argument makes the search cover inactive objects as well. Boot relies on this,
    // since it polls the in-game panel while that is still inactive. Gives null when the world has
    // no such component.
    template <class T>
    T* First() {
        auto all = world().FindAll<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    GameOverPanel* GameOver() { return First<GameOverPanel>(); }
    InGamePanel* InGame() { return First<InGamePanel>(); }
    // Dereferences the search result directly, so it may be called only once the scene with its
    // LevelController is loaded.
    LevelController& Levels() { return *world().FindFirst<LevelController>(); }
    // A component on the game-over screen, by path below it ("AdGroup/Needle").
    template <class T>
    T* OnGameOver(const std::string& path) {
        // The search starts below the panel, so the path leaves out the panel's own name. A path
        // that matches nothing gives null.
        engine::Transform* t = GameOver()->GetTransform().Find(path);
        return t ? t->GetObject().GetComponent<T>() : nullptr;
    }
    static float Coins() { return PlayerData::Instance().CurrencyAmount(); }

    engine::PreferencesStore& Store() { return engine::PreferencesStore::Instance(); }
    std::unique_ptr<test_support::TempDataFolder> _data;
    std::unique_ptr<engine::ScopedPreferencesStore> _store;
    // Built with the fixture, before SetUp runs, so it also captures what is logged during set-up
    // and Boot.
    engine::ScopedLogCapture log;
    engine::World& world() { return *_world; }
    std::unique_ptr<engine::World> _world;
    // Holds lines such as "LoadLevel(2)" and "coins=" with the new amount, in the order the events
    // were raised.
    Trace trace;
    std::vector<engine::Subscription> tokens;
};

}  // namespace screens_test
