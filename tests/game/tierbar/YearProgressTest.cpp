/*
 * Follows experience changes through the feature controller to what the tier bar of the in-game
 * panel shows. The fixture builds an experience ladder with thresholds chosen by the test, wires
 * labels, icons and a slider into the bar, and records each tier that YearProgress::Progressed
 * announces. After Build, StartLevel opens the panel and raises the level start, which shows the
 * bar; from then on a change of experience moves the slider, and a change of tier also renews
 * labels and icons. One test wires the same bar from scene data instead, and another runs a bar
 * with nothing wired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/CoroutineController.h"
#include "game/progression/FeatureController.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/UpgradeController.h"
#include "game/progression/YearProgress.h"
#include "game/runner/character/PlayerController.h"
#include "game/shell/InGamePanel.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/ScreenTypes.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Tavrin::Scripts::Views::Panels::InGamePanel;

// The in-game panel with a wired bar, the feature controller and an experience ladder whose
// stage 5 and stage 10 coefficients are the tier 2 and tier 3 thresholds (tier 1 is always 100).
class YearProgressTest : public ::testing::Test {
protected:
    // Reset clears the subscribers of all events, so the subscription to Progressed has to come
    // after it.
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterProgressionTypes();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        progressed = YearProgress::Progressed.Subscribe([this](int tier) { progressedTiers.push_back(tier); });
    }
    // The world shuts down while the events, coroutines and player data are still in use by its
    // components; clearing them comes second.
    void TearDown() override {
        world.Shutdown();
        Reset();
    }
    // Runs before and after each test, so static state neither arrives from an earlier test nor
    // leaks into a later one.
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
    }

    // Creates the two controllers that supply the tiers. With 150 and 300, tiers 1, 2 and 3
    // require 100, 150 and 300 experience.
    void MakeControllers(float tier2, float tier3) {
        UpgradableFeature ladder;
        ladder.featureName = EFeature::Experience;
        // The bound is inclusive because the tier 3 threshold sits at index 10. The stages between
        // hold 0 and are no thresholds.
        for (int i = 0; i <= 10; ++i)
            ladder.featureStages.push_back({10, i == 5 ? tier2 : i == 10 ? tier3 : 0.0f});
        ladder.SetUpgradeLevel(1);
        auto* upgrades = world.CreateObject("UpgradeController")->AddComponent<UpgradeController>();
        // The ladder has to be in the list before the first step, or the controller would have no
        // feature to apply a saved level to.
        upgrades->upgradableFeaturesList = {ladder};
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
    }

    // Wires a complete bar by hand. The default sprites give one icon to each of the three tiers
    // in the table; tests pass fewer to reach the fallbacks.
    void Build(float tier2, float tier3, std::vector<std::string> sprites = {"Sword", "Axe", "Bow"}) {
        MakeControllers(tier2, tier3);

        engine::Object* panelObject = world.CreateObject("InGamePanel");
        panel = panelObject->AddComponent<InGamePanel>();
        root = world.CreateObject("YearBar", panelObject);
        // Starts hidden, so a visible bar later proves that the level start switched it on.
        root->SetActive(false);
        currentText = world.CreateObject("Current", root)->AddComponent<engine::Label>();
        nextText = world.CreateObject("Next", root)->AddComponent<engine::Label>();
        currentImage = world.CreateObject("CurrentIcon", root)->AddComponent<engine::Image>();
        nextImage = world.CreateObject("NextIcon", root)->AddComponent<engine::Image>();
        slider = world.CreateObject("Slider", root)->AddComponent<engine::Slider>();
        YearProgress& bar = panel->GetYearProgress();
        bar.SetRoot(root);
        bar.SetCurrentProgressYearText(currentText);
        bar.SetNextProgressYearText(nextText);
        bar.SetCurrentProgressImage(currentImage);
        bar.SetNextProgressImage(nextImage);
        bar.SetSlider(slider);
        bar.SetWeaponSprites(std::move(sprites));
        world.Step();  // the upgrade controller reads the saved levels
    }

    // The panel opens first because it listens only while open; a start raised before that would
    // pass the bar by.
    void StartLevel() {
        panel->Open(nullptr);
        LevelBehaviour::Started.Raise();
    }
    ::ExperienceFeature& Experience() { return *features->ExperienceFeature(); }

    engine::ScopedPreferencesStore store;
    engine::World world;
    FeatureController* features = nullptr;
    InGamePanel* panel = nullptr;
    engine::Object* root = nullptr;
    engine::Label* currentText = nullptr;
    engine::Label* nextText = nullptr;
    engine::Image* currentImage = nullptr;
    engine::Image* nextImage = nullptr;
    engine::Slider* slider = nullptr;
    engine::Subscription progressed;
    // Announced tiers in order, repeats included. Tests clear it just before the change they
    // measure, since a level start announces too.
    std::vector<int> progressedTiers;
};

TEST_F(YearProgressTest, LevelStartShowsTheBarWithTheCurrentTiersThresholds) {
    Build(150, 300);
    ASSERT_FALSE(root->ActiveSelf());
    StartLevel();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(currentText->Text(), "100");
    EXPECT_EQ(nextText->Text(), "150");
    // Tier 1 takes the sprite at index 0, and the next tier the one at index 1.
    EXPECT_EQ(currentImage->Sprite(), "Sword");
    EXPECT_EQ(nextImage->Sprite(), "Axe");
    // The feature controller's own level start already moved the bar once; the last word is tier 1.
    ASSERT_FALSE(progressedTiers.empty());
    EXPECT_EQ(progressedTiers.back(), 1);
    EXPECT_FLOAT_EQ(panel->GetYearProgress().currentProgressYear, 100);
    EXPECT_FLOAT_EQ(panel->GetYearProgress().nextProgressYear, 150);
}

// The expected slider value is written as a fraction in the cases, which keeps the remainder and
// the span readable.
struct SliderCase {
    float tier2, tier3, experience, slider;
};

class YearProgressSliderTest : public YearProgressTest, public ::testing::WithParamInterface<SliderCase> {};

// The remainder of the experience by the tier's threshold, not the distance from it.
TEST_P(YearProgressSliderTest, SliderShowsTheRemainderOverTheTiersSpan) {
    const SliderCase& c = GetParam();
    Build(c.tier2, c.tier3);
    StartLevel();
    Experience().SetExperience(c.experience);
    // Guards the case itself: in another tier other thresholds would apply, and the expected
    // fraction would mean nothing.
    ASSERT_EQ(Experience().Tier(), 2);
    EXPECT_NEAR(slider->Value(), c.slider, 1e-5);
}

// Only the second case tells the two formulas apart: 250 by 100 leaves 50, while the distance from
// 100 is 150, and the span is 400 - 100 = 300. In the first, 250 by 150 leaves 100 and the
// distance is 100 as well.
INSTANTIATE_TEST_SUITE_P(Thresholds, YearProgressSliderTest,
                         ::testing::Values(SliderCase{150, 300, 250, 100.0f / 150}, SliderCase{100, 400, 250, 50.0f / 300}));

TEST_F(YearProgressTest, TierRiseRenewsLabelsAndIconsOnceAndAChangeWithinTheTierMovesOnlyTheSlider) {
    Build(150, 300);
    StartLevel();
    progressedTiers.clear();

    // ChangeExperience adds to the present value, while SetExperience further down replaces it.
    Experience().ChangeExperience(50);  // 50: still tier 1
    EXPECT_TRUE(progressedTiers.empty());
    EXPECT_EQ(currentText->Text(), "100");
    // 50 by 100 leaves 50, and the span of tier 1 is 150 - 100 = 50, so the slider is already full
    // although the tier has not risen.
    EXPECT_NEAR(slider->Value(), 50.0f / 50, 1e-5);

    Experience().ChangeExperience(130);  // 180: tier 2
    EXPECT_EQ(progressedTiers, std::vector<int>{2});
    EXPECT_EQ(currentText->Text(), "150");
    EXPECT_EQ(nextText->Text(), "300");
    EXPECT_EQ(currentImage->Sprite(), "Axe");
    EXPECT_EQ(nextImage->Sprite(), "Bow");
    // 180 by 150 leaves 30, over a span of 300 - 150 = 150.
    EXPECT_NEAR(slider->Value(), 30.0f / 150, 1e-5);

    Experience().ChangeExperience(10);  // 190: same tier
    EXPECT_EQ(progressedTiers, std::vector<int>{2});
    EXPECT_NEAR(slider->Value(), 40.0f / 150, 1e-5);

    Experience().SetExperience(120);  // damage back to tier 1
    // The list was not cleared in between, so the 1 at its end shows that a fall is announced just
    // like a rise.
    EXPECT_EQ(progressedTiers, (std::vector<int>{2, 1}));
    EXPECT_EQ(currentText->Text(), "100");
    EXPECT_EQ(currentImage->Sprite(), "Sword");
}

TEST_F(YearProgressTest, ShortSpriteListServesHigherTiersWithItsLastSprite) {
    Build(150, 300, {"Sword"});
    StartLevel();
    EXPECT_EQ(currentImage->Sprite(), "Sword");
    // The next tier asks for index 1 of a list that ends at 0, so it gets the last sprite there
    // is.
    EXPECT_EQ(nextImage->Sprite(), "Sword");
    Experience().SetExperience(200);
    EXPECT_EQ(currentImage->Sprite(), "Sword");
}

TEST_F(YearProgressTest, LastTierShowsAFullBarAndEmptySpritesLeaveTheIcons) {
    Build(150, 300, {});
    StartLevel();
    Experience().SetExperience(1000);  // the table has three tiers: beyond it every tier requires 300
    ASSERT_EQ(Experience().Tier(), 10);
    EXPECT_EQ(currentText->Text(), "300");
    EXPECT_EQ(nextText->Text(), "300");
    // The last tier has no span, as both labels show 300 and 300 - 300 is 0. No fraction can be
    // formed from that, so the bar counts as full.
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_EQ(currentImage->Sprite(), "");
    progressedTiers.clear();
    Experience().ChangeExperience(50);  // staying in the last tier announces nothing
    EXPECT_TRUE(progressedTiers.empty());
}

TEST_F(YearProgressTest, RunEndHidesTheBarAndAClosedPanelStopsListening) {
    Build(150, 300);
    StartLevel();
    PlayerController::Success.Raise();
    EXPECT_FALSE(root->ActiveSelf());
    // Shows the bar again, so the check after Failed begins with a visible bar and not with the
    // one Success has hidden.
    StartLevel();
    PlayerController::Failed.Raise();
    EXPECT_FALSE(root->ActiveSelf());

    StartLevel();
    panel->Close();
    PlayerController::Success.Raise();
    progressedTiers.clear();
    // 200 lies past the tier 2 threshold of 150, so a bar that still listened would announce 2 and
    // change its label to 150.
    Experience().SetExperience(200);
    EXPECT_TRUE(progressedTiers.empty());
    EXPECT_EQ(currentText->Text(), "100");
}

TEST_F(YearProgressTest, OpeningTwiceHearsEachChangeOnce) {
    Build(150, 300);
    // StartLevel opens the panel a second time. If that subscribed again without dropping the
    // first subscription, the change below could be announced twice.
    panel->Open(nullptr);
    StartLevel();
    progressedTiers.clear();
    Experience().SetExperience(200);
    EXPECT_EQ(progressedTiers, std::vector<int>{2});
}

// The bar as a designer wires it inside the panel's stored fields.
const char* kPanelScene = R"({"objects": [
  {"name": "InGamePanel", "components": [{"type": "InGamePanel", "fields": {
     "_yearProgress": {"_root": "bar", "_currentProgressYearText": "current", "_nextProgressYearText": "next",
                       "_currentProgressImage": "currentIcon", "_nextProgressImage": "nextIcon", "_slider": "slider",
                       "_weaponSprites": ["Sword", "Axe"]}}}],
   "children": [{"name": "YearBar", "id": "bar", "active": false, "children": [
     {"name": "Current", "id": "current", "components": [{"type": "Label"}]},
     {"name": "Next", "id": "next", "components": [{"type": "Label"}]},
     {"name": "CurrentIcon", "id": "currentIcon", "components": [{"type": "Image"}]},
     {"name": "NextIcon", "id": "nextIcon", "components": [{"type": "Image"}]},
     {"name": "Slider", "id": "slider", "components": [{"type": "Slider"}]}]}]}
]})";

TEST_F(YearProgressTest, BarWiredInSceneDataFollowsTheLevelAndTheExperience) {
    // Needed only here, where the panel is created from its type name; the other tests add it in
    // code.
    RegisterScreenTypes();
    // Loading a scene replaces the world's objects, so the controllers come after it.
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, kPanelScene, "Panel.json"));
    MakeControllers(150, 300);
    world.Step();
    panel = world.FindFirst<InGamePanel>();
    ASSERT_NE(panel, nullptr);
    StartLevel();
    Experience().SetExperience(200);
    engine::Object& bar = *panel->GetObject().GetTransform().Children().at(0);
    EXPECT_TRUE(bar.ActiveSelf());
    // The indexes follow the order of the children in kPanelScene: two labels, two icons, then the
    // slider. Reordering them there breaks these lookups.
    auto label = [&](int i) { return bar.GetTransform().Children().at(i)->GetComponent<engine::Label>(); };
    auto image = [&](int i) { return bar.GetTransform().Children().at(i)->GetComponent<engine::Image>(); };
    EXPECT_EQ(label(0)->Text(), "150");
    EXPECT_EQ(label(1)->Text(), "300");
    EXPECT_EQ(image(2)->Sprite(), "Axe");
    // Tier 2 shows index 1, and the next tier wants index 2 of a list of two, so both icons end up
    // with the last sprite.
    EXPECT_EQ(image(3)->Sprite(), "Axe");
    auto* barSlider = bar.GetTransform().Children().at(4)->GetComponent<engine::Slider>();
    // 200 by 150 leaves 50, over a span of 150.
    EXPECT_NEAR(barSlider->Value(), 50.0f / 150, 1e-5);
}

TEST_F(YearProgressTest, UnwiredBarWithoutControllerDoesNothingHarmful) {
    YearProgress bar;
    bar.Enable();
    bar.UpdateUI();
    bar.Disable();
    // With no feature controller to ask, the tier falls back to 1. The bar has no root, labels or
    // slider either, so each of the three calls above must cope with unset references.
    EXPECT_EQ(bar.GetTier(), 1);
    EXPECT_EQ(progressedTiers, std::vector<int>{1});  // from Enable; the update changed nothing
}

}  // namespace
