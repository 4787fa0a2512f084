/*
 * Loads a scene from JSON text holding labels, images, buttons, an upgrade controller and both
 * button groups, then plays the upgrade screens as a user would. Saved levels and coins go in
 * through Data(), the first world.Step() lets the controller take the levels, and a group's update
 * call draws them onto the widgets. With its events registered, a press buys through the
 * controller, which charges the coins and saves the level, and the group redraws. The order
 * matters: levels saved after the first frame need SetupUpgrades(), and coins changed by hand need
 * another UI update before the widgets show them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "game/progression/EndGameUpgradeUI.h"
#include "game/progression/MainMenuUpgradeUI.h"
#include "ProgressionFixture.h"

namespace progression_test {

// Stands in for the two screens that hold the button groups.
class UpgradeScreens : public engine::Component {
public:
    // Both groups are held by value, so they live exactly as long as this component.
    MainMenuUpgradeUI menu;
    EndGameUpgradeUI endGame;

    // The field names are the keys the scene text uses under "fields", so renaming one here means
    // changing the JSON in SetUp as well.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("menu", menu);
        ar.Field("endGame", endGame);
    }
};

namespace {

// Object name and component id are the same string: Find() looks widgets up by name, while the
// scene's fields refer to them by id. Widget("xpPrice", "Label") gives {"name": "xpPrice",
// "components": [{"type": "Label", "id": "xpPrice"}]}.
std::string Widget(const std::string& id, const std::string& type) {
    return fmt::format(R"({{"name": "{0}", "components": [{{"type": "{1}", "id": "{0}"}}]}})", id, type);
}

class UpgradeButtonsTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The scene text names this type, so it has to be registered before LoadText runs.
        engine::ComponentRegistry::Register<UpgradeScreens>();
        // Each entry ends in a comma, which stays valid JSON because the "Upgrades" object follows
        // the list in the scene.
        std::string widgets;
        for (const char* id : {"xpLevel", "xpPrice", "vimbleLevel", "vimblePrice", "incomeLevel", "incomePrice",
                               "speedLevel", "speedPrice"})
            widgets += Widget(id, "Label") + ",";
        for (const char* id : {"xpBackground", "vimbleBackground", "vimbleProgress", "vimbleIcon", "incomeBackground",
                               "speedBackground"})
            widgets += Widget(id, "Image") + ",";
        for (const char* id : {"xpButton", "vimbleButton", "incomeButton", "speedButton"}) widgets += Widget(id, "Button") + ",";
        // Doubled braces come out of fmt as single ones; {0} is the only placeholder and takes the
        // widget list.
        const std::string scene = fmt::format(R"({{"objects": [{0}
  {{"name": "Upgrades", "components": [{{"type": "UpgradeController"}}]}},
  {{"name": "Screens", "components": [{{"type": "progression_test.UpgradeScreens", "fields": {{
    "menu": {{"_experienceUpgradeLevelText": "xpLevel", "_vimbleUpgradeLevelText": "vimbleLevel",
      "_experiencePriceText": "xpPrice", "_vimbleUpgradePriceText": "vimblePrice",
      "_experienceBackground": "xpBackground", "_vimbleBackground": "vimbleBackground",
      "_vimbleProgressImage": "vimbleProgress", "_vimbleProgressBarSprites": ["p0", "p1", "p2", "p3", "p4"],
      "_vimbleImage": "vimbleIcon", "_vimbleSprites": ["v0", "v1", "v2", "v3"],
      "_experienceUpgradeButton": "xpButton", "_vimbleUpgradeButton": "vimbleButton"}},
    "endGame": {{"_incomePriceText": "incomePrice", "_incomeLevelText": "incomeLevel",
      "_attackSpeedPriceText": "speedPrice", "_attackSpeedLevelText": "speedLevel",
      "_incomeButton": "incomeButton", "_attackSpeedButton": "speedButton",
      "_incomeBackground": "incomeBackground", "_attackSpeedBackground": "speedBackground"}}}}}}]}}
]}})",
                                              widgets);
        ASSERT_TRUE(engine::SceneLoader::LoadText(world, scene, "Screens.json"));
        screens = world.FindFirst<UpgradeScreens>();
        upgrades = UpgradeController::instance();
        ASSERT_NE(screens, nullptr);
        ASSERT_NE(upgrades, nullptr);
        // Three stages each: the second level costs 10, the third 20.
        for (EFeature f : {EFeature::Income, EFeature::Experience, EFeature::VimbleUpgrade, EFeature::AttackSpeed})
            upgrades->upgradableFeaturesList.push_back(Ladder(f, {{0, 1}, {10, 2}, {20, 3}}));
    }

    // Throws instead of returning null, so a mistyped name fails the test with that name in the
    // message and callers can use the reference directly.
    template <class T>
    T& Find(const std::string& name) {
        for (auto* c : world.FindAll<T>(true))
            if (c->GetObject().Name() == name) return *c;
        throw std::runtime_error("no widget " + name);
    }
    std::string Text(const std::string& name) { return Find<engine::Label>(name).Text(); }
    std::string Sprite(const std::string& name) { return Find<engine::Image>(name).Sprite(); }
    // Checks that the button and its background agree before answering for both. A mismatch is
    // recorded as a failure but does not stop the test.
    bool Shown(const std::string& button, const std::string& background) {
        const bool interactable = Find<engine::Button>(button).Interactable();
        EXPECT_EQ(interactable, Find<engine::Image>(background).Enabled()) << button;
        return interactable;
    }

    UpgradeScreens* screens = nullptr;
    UpgradeController* upgrades = nullptr;
};

TEST_F(UpgradeButtonsTest, ButtonsShowLevelAndPriceAndArePressableOnlyWhenAffordable) {
    Data().SetCurrencyAmount(15);
    // Must be saved before the Step below, since the controller reads saved levels on its first
    // frame.
    Data().SetIncomeUpgradeLevel(3);  // maxed out
    world.Step();
    screens->endGame.UpdateUI();
    screens->menu.Initialize();

    EXPECT_EQ(Text("xpLevel"), "Level 1");
    EXPECT_EQ(Text("xpPrice"), "10");
    EXPECT_TRUE(Shown("xpButton", "xpBackground"));
    EXPECT_EQ(Text("incomeLevel"), "Level Max");
    EXPECT_EQ(Text("incomePrice"), "");
    EXPECT_FALSE(Shown("incomeButton", "incomeBackground"));

    // The first frame has passed, so SetupUpgrades() is called to bring the new saved level into
    // the ladder. At level 2 the price shown is that of the third stage, 20.
    Data().SetAttackSpeedUpgradeLevel(2);
    upgrades->SetupUpgrades();
    screens->endGame.UpdateAttackSpeedButton();
    EXPECT_EQ(Text("speedLevel"), "Level 2");
    EXPECT_EQ(Text("speedPrice"), "20");
    EXPECT_FALSE(Shown("speedButton", "speedBackground"));  // 15 coins < 20
}

// Both buttons draw on the same coins, so one purchase can make the other unaffordable. From 25
// coins, the first press leaves 15, enough for the companion's 10 but not for the next experience
// level at 20; the second press leaves 5.
TEST_F(UpgradeButtonsTest, AClickBuysAndRefreshesBothButtonsOfItsGroup) {
    Data().SetCurrencyAmount(25);
    world.Step();
    screens->menu.Initialize();
    screens->menu.RegisterEvents();
    ASSERT_TRUE(Shown("vimbleButton", "vimbleBackground"));

    Find<engine::Button>("xpButton").Press();
    EXPECT_EQ(Data().CurrencyAmount(), 15);
    EXPECT_EQ(Data().ExperienceUpgradeLevel(), 2);
    EXPECT_EQ(Text("xpLevel"), "Level 2");
    EXPECT_EQ(Text("xpPrice"), "20");
    EXPECT_FALSE(Shown("xpButton", "xpBackground"));         // 15 < 20
    EXPECT_TRUE(Shown("vimbleButton", "vimbleBackground"));  // 15 >= 10

    Find<engine::Button>("vimbleButton").Press();
    EXPECT_EQ(Data().VimbleUpgradeLevel(), 2);
    EXPECT_EQ(Data().CurrencyAmount(), 5);
    EXPECT_FALSE(Shown("vimbleButton", "vimbleBackground"));

    // Registering again does not double the listeners; unregistering removes them.
    Data().SetCurrencyAmount(100);
    screens->menu.RegisterEvents();
    // Setting coins redraws nothing by itself. The experience button was last drawn with too few
    // coins, so it is refreshed before the press.
    screens->menu.UpdateUI();
    Find<engine::Button>("xpButton").Press();
    EXPECT_EQ(Data().ExperienceUpgradeLevel(), 3);
    EXPECT_EQ(Data().CurrencyAmount(), 80);
    screens->menu.UnregisterEvents();
    // The 80 coins left would cover the 20 for level 3, so it is the removed listener, not the
    // price, that keeps the level at 2.
    Find<engine::Button>("vimbleButton").Press();
    EXPECT_EQ(Data().VimbleUpgradeLevel(), 2);
}

TEST_F(UpgradeButtonsTest, EndOfRunGroupBuysIncomeAndAttackSpeed) {
    Data().SetCurrencyAmount(10);
    world.Step();
    screens->endGame.RegisterEvents();
    screens->endGame.UpdateUI();
    // Attack speed takes all 10 coins. Income also costs 10 and now has to be drawn as
    // unaffordable, though its own button was not pressed.
    Find<engine::Button>("speedButton").Press();
    EXPECT_EQ(Data().AttackSpeedUpgradeLevel(), 2);
    EXPECT_EQ(Text("speedLevel"), "Level 2");
    EXPECT_FALSE(Shown("incomeButton", "incomeBackground"));  // refreshed: 0 coins left

    // Coins earned during a run change nothing until the next refresh.
    Data().SetCurrencyAmount(50);
    EXPECT_FALSE(Shown("incomeButton", "incomeBackground"));
    screens->endGame.UpdateUI();
    EXPECT_TRUE(Shown("incomeButton", "incomeBackground"));
    screens->endGame.UnregisterEvents();
    // 50 coins would pay for this level, so an unchanged level shows that the listener is gone.
    Find<engine::Button>("incomeButton").Press();
    EXPECT_EQ(Data().IncomeUpgradeLevel(), 1);
}

TEST_F(UpgradeButtonsTest, CompanionSpritesFollowItsLevel) {
    struct Case {
        int level;
        const char* progress;
        const char* icon;
    };
    // The expected progress sprite is the level modulo 5, and the expected icon is the level
    // divided by 5, plus 1, held at the last index, 3. Level 12 gives p2 and v3; level 40 gives p0
    // and would give icon 9, so it stays at v3.
    const std::vector<Case> cases = {{1, "p1", "v1"}, {4, "p4", "v1"}, {5, "p0", "v2"}, {12, "p2", "v3"}, {40, "p0", "v3"}};
    // Runs the first frame now, so that reading the saved levels cannot overwrite the ones set by
    // hand below.
    world.Step();
    for (const auto& c : cases) {
        // Index 2 is the companion ladder, the third one SetUp pushes. Levels beyond its three
        // stages are deliberate: the sprites follow the level itself, not the ladder's length.
        upgrades->upgradableFeaturesList[2].SetUpgradeLevel(c.level);
        screens->menu.UpdateVimbleButton();
        EXPECT_EQ(Sprite("vimbleProgress"), c.progress) << c.level;
        EXPECT_EQ(Sprite("vimbleIcon"), c.icon) << c.level;
    }
}

TEST_F(UpgradeButtonsTest, MissingWidgetsAreSkipped) {
    world.Step();
    // No widget is assigned to this group, so both calls pass only if they cope with empty
    // references.
    MainMenuUpgradeUI empty;
    empty.Initialize();
    empty.RegisterEvents();

    // A destroyed button leaves its group working.
    world.Destroy(&Find<engine::Button>("incomeButton").GetObject());
    world.Step();
    screens->endGame.RegisterEvents();
    screens->endGame.UpdateUI();
    EXPECT_EQ(Text("incomeLevel"), "Level 1");
}

}  // namespace
}  // namespace progression_test
