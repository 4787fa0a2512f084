/*
 * Checks the in-game panel inside a booted scene. The level label follows LevelBehaviour::Started
 * only while the panel is open, and the restart button drops pending tweens and raises
 * LevelRestarted with false.
 */
#include "ScreenFixture.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

namespace screens_test {

TEST_F(ScreenTest, InGamePanelShowsTheLevelOnEachStartWhileOpen) {
    Boot();
    InGamePanel& panel = *InGame();
    EXPECT_EQ(panel.LevelText()->Text(), "LEVEL 1");
    EXPECT_TRUE(panel.GetTransform().Find("Upgrades")->GetObject().ActiveSelf());

    PlayerData::Instance().SetPlayerLevel(12);
    const auto listeners = LevelBehaviour::Started.Count();
    panel.Open(nullptr);
    EXPECT_EQ(LevelBehaviour::Started.Count(), listeners) << "a second open does not listen twice";
    LevelBehaviour::Started.Raise();
    EXPECT_EQ(panel.LevelText()->Text(), "LEVEL 12");

    panel.Close();
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    PlayerData::Instance().SetPlayerLevel(13);
    LevelBehaviour::Started.Raise();
    EXPECT_EQ(panel.LevelText()->Text(), "LEVEL 12") << "closed: no longer listening";
}

TEST_F(ScreenTest, RestartStopsEveryTweenWithoutCompletingIt) {
    Boot();
    bool completed = false;
    engine::Tweens::DelayedCall(1, [&] { completed = true; });
    // Starts as true, so that only an event carrying false can turn it.
    bool restarted = true;
    auto token = InGamePanel::LevelRestarted.Subscribe([&](bool b) { restarted = b; });
    InGame()->RestartButtonOnClick();
    // The delayed call was due after 1 second, so 1.5 seconds would have run it had it survived.
    Seconds(1.5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(restarted);
}

}  // namespace screens_test
