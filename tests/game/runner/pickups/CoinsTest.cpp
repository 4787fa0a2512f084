/*
 * Checks the coins on the track, from being touched to paying out, showing a sparkle and going
 * away, and the animator that bobs, spins and pulses collectables. The coin tests step the world
 * once to build the object pool, place or spawn coins, and then trigger them by contact, by a
 * direct Collect call or by the end of the level. Results are read from the player's balance, from
 * which objects are active and from the number of live sparkle copies. The animator tests run
 * exact frame counts at 60 frames a second and compare the position, rotation and scale with
 * worked values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/runner/pickups/CollectableAnimator.h"
#include "game/shell/LevelBehaviour.h"
#include "tests/game/runner/CoinFixture.h"

namespace runner2_test {
namespace {

using engine::Vec3;

// One kind of toucher together with the income set at that moment. `paid` and `collected` are
// separate because a coin can be collected with an income of 0 and pay nothing.
struct TouchCase {
    const char* tag;
    float income;
    float paid;  // coins earned by the touch; 0 with the coin left lying
    bool collected;
};

class CoinTouch : public CoinTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(CoinTouch, PaysTheIncomeOnceShowsTheSparkleForItsDurationAndGoes) {
    const TouchCase c = GetParam();
    features->CurrencyFeature()->SetIncome(c.income);
    world.Step();  // builds the pool
    // A balance other than zero shows that the coin adds to it and does not overwrite it.
    Data().SetCurrencyAmount(100);
    CollectableCoinController* coin = CoinAt({0, 0, 5});
    engine::Object* toucher = Toucher(c.tag);

    // The toucher is moved onto the coin after both exist, and the next step finds the contact.
    toucher->GetTransform().SetPosition({0, 0, 5});
    world.Step();
    EXPECT_EQ(Data().CurrencyAmount(), 100 + c.paid);
    EXPECT_EQ(coin->GetObject().ActiveSelf(), !c.collected);
    // An assert, because the lines below use the sparkle and need exactly one.
    ASSERT_EQ(ActiveCopies("SparkleTemplate"), c.collected ? 1 : 0);
    if (!c.collected) return;

    const engine::Object* sparkle = ActiveCopy("SparkleTemplate");
    // The coin lies at (0, 0, 5) and its anchor is one unit higher.
    EXPECT_NEAR(glm::distance(sparkle->GetTransform().Position(), Vec3(0, 1, 5)), 0.0f, 1e-5f) << "at the anchor";

    // Leaving and touching again pays nothing more: the coin is gone.
    toucher->GetTransform().SetPosition({0, 0, -100});
    world.Step();
    toucher->GetTransform().SetPosition({0, 0, 5});
    // Together with the step before it, this makes 81 frames since the touch, or 1.35 s. The ten
    // that follow bring it to 91 frames, about 1.52 s, just past the sparkle's 1.5 s.
    world.Step(80);  // 1.35 s after the touch
    EXPECT_EQ(Data().CurrencyAmount(), 100 + c.paid);
    EXPECT_EQ(ActiveCopies("SparkleTemplate"), 1) << "the sparkle stays 1.5 s";
    world.Step(10);
    EXPECT_EQ(ActiveCopies("SparkleTemplate"), 0) << "then goes back to the pool";
}

INSTANTIATE_TEST_SUITE_P(Tags, CoinTouch,
                         ::testing::Values(TouchCase{"Player", 5, 5, true}, TouchCase{"Vimble", 5, 5, true},
                                           TouchCase{"Player", 0, 0, true}, TouchCase{"Enemy", 5, 0, false},
                                           TouchCase{"Untagged", 5, 0, false}),
                         [](const auto& info) {
                             // "Player" appears twice, so the income is part of the name to keep
                             // names unique: Player_income5 and Player_income0. The cast to int
                             // avoids a decimal point, which test names may not contain.
                             return std::string(info.param.tag) + "_income" +
                                    std::to_string(static_cast<int>(info.param.income));
                         });

TEST_F(CoinTest, CharacterAndCreatureTouchingInOneStepPayOnce) {
    world.Step();
    CollectableCoinController* coin = CoinAt({0, 0, 5});
    Toucher("Player")->GetTransform().SetPosition({0, 0, 5});
    Toucher("Vimble")->GetTransform().SetPosition({0, 0, 5});
    // Both contacts fall into one step, so the coin has to mark itself collected during the first
    // one. Otherwise the balance would be 10 with two sparkles.
    world.Step();
    EXPECT_EQ(Data().CurrencyAmount(), 5);
    EXPECT_EQ(ActiveCopies("SparkleTemplate"), 1);
    // A direct second call on the collected coin is ignored too.
    coin->Collect();
    EXPECT_EQ(Data().CurrencyAmount(), 5);
}

// The parameter is the value raised with Completed, so the clean-up is checked for both outcomes
// of a level.
class LevelEnd : public CoinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelEnd, CoinsOnTheTrackAndDroppedFromThePoolGoAway) {
    world.Step();
    engine::Object* placed = &CoinAt({0, 0, 5})->GetObject();
    // A pooled coin is dropped, collected, then dropped again as it would be by the next enemy:
    // its second life must also end with the level.
    engine::Object* dropped = pool->SpawnFromPool("Coin", Vec3(3, 0, 20), Vec3(0));
    ASSERT_NE(dropped, nullptr);
    // This pays the only 5 coins of the test and returns the object for reuse.
    dropped->GetComponent<CollectableCoinController>()->Collect();
    ASSERT_FALSE(dropped->ActiveSelf());
    // Two coins are spawned because the test does not rely on the order in which the pool hands
    // them out. One of the two must be the coin collected above.
    engine::Object* again = pool->SpawnFromPool("Coin", Vec3(3, 0, 20), Vec3(0));
    engine::Object* other = pool->SpawnFromPool("Coin", Vec3(3, 0, 20), Vec3(0));
    ASSERT_TRUE(again->ActiveSelf());
    ASSERT_TRUE(other->ActiveSelf());
    ASSERT_TRUE(again == dropped || other == dropped) << "the collected coin is reused";

    LevelBehaviour::Completed.Raise(GetParam());
    EXPECT_FALSE(placed->ActiveSelf());
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    // The three coins removed by the level's end pay nothing, so the balance still holds just the
    // one income.
    EXPECT_EQ(Data().CurrencyAmount(), 5) << "only the collected coin paid";
    // A reused coin that subscribed again without unsubscribing earlier would leave a handler
    // behind and show up in this count. Coins also unsubscribe here while the event is still being
    // raised.
    EXPECT_EQ(LevelBehaviour::Completed.Count(), 0u) << "every coin unsubscribed as it went";
}

INSTANTIATE_TEST_SUITE_P(SuccessOrFailure, LevelEnd, ::testing::Bool());

TEST_F(CoinTest, CoinWithoutAnchorOrStoreStillGoesWithAWarning) {
    world.Step();
    engine::Object* o = world.CreateObject("BareCoin");
    o->GetTransform().SetPosition({2, 0, 7});
    auto* coin = o->AddComponent<CollectableCoinController>();
    // The stat store is reset once the coin exists, so Collect meets both problems at once: no
    // anchor and no store.
    Plugins::QorvStats::PlayerStats::ResetForTests();

    engine::ScopedLogCapture log;
    coin->Collect();
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_vfxSpawnPosition"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "not initialised"));
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 0);
    const engine::Object* sparkle = ActiveCopy("SparkleTemplate");
    ASSERT_NE(sparkle, nullptr);
    // Without an anchor the sparkle appears at the coin's own position.
    EXPECT_NEAR(glm::distance(sparkle->GetTransform().Position(), Vec3(2, 0, 7)), 0.0f, 1e-5f);
}

TEST_F(CoinTest, CoinAndAnimatorReadTheirFieldsFromSceneData) {
    world.Step();  // builds the pool, which the scene load must leave in place
    // Loading a scene removes the objects that are not persistent. The coin still needs the pool
    // for its sparkle and the feature controller for its income.
    pool->GetObject().SetPersistent();
    features->GetObject().SetPersistent();
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [
        {"name": "Coin", "components": [
            {"type": "CollectableCoinController", "fields": {"_vfxSpawnPosition": "anchor", "_collectVFXDuration": 0.5}},
            {"type": "CollectableAnimator", "fields": {"isAnimated": true, "isFloating": true, "floatSpeed": -0.25,
                "goingUp": false, "floatRate": 2, "endScale": [2, 2, 2], "scaleRate": 3}}],
         "children": [{"name": "Anchor", "id": "anchor", "transform": {"position": [0, 4, 0]}}]}]})",
                                              "CoinScene.json"));
    auto* coin = world.FindFirst<CollectableCoinController>();
    auto* animator = world.FindFirst<CollectableAnimator>();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(animator, nullptr);
    // The scene's 0.5 differs from the 1.5 s the other coins use, so a field that was not read
    // would be noticed.
    EXPECT_EQ(coin->CollectVFXDuration(), 0.5f);
    EXPECT_EQ(animator->floatSpeed, -0.25f);
    EXPECT_FALSE(animator->goingUp);
    EXPECT_EQ(animator->endScale, Vec3(2));
    EXPECT_EQ(animator->scaleRate, 3.0f);
    coin->Collect();
    const engine::Object* sparkle = ActiveCopy("SparkleTemplate");
    ASSERT_NE(sparkle, nullptr);
    // The coin has no position of its own in the text, so the height of 4 can come only from the
    // anchor.
    EXPECT_NEAR(sparkle->GetTransform().Position().y, 4.0f, 1e-5f) << "the anchor reference was read";
}

// A bobbing, spinning, pulsing object; a leg is 0.5 s (30 frames at 1/60 s).
class Animator : public CoinTest {
protected:
    // The animator bobs and does nothing else until a test switches on rotation or scaling. It
    // starts at (1, 2, 3) so that movement along a wrong axis shows.
    CollectableAnimator* Make(float floatSpeed) {
        engine::Object* o = world.CreateObject("Collectable");
        o->GetTransform().SetPosition({1, 2, 3});
        auto* a = o->AddComponent<CollectableAnimator>();
        a->isAnimated = a->isFloating = true;
        a->floatSpeed = floatSpeed;
        // Thirty steps of 1/60 s may add up to slightly less than 0.5, which would push the turn
        // to frame 31. 0.499 is below that sum and well above the 0.483 reached after 29 frames.
        a->floatRate = 0.5f - 0.001f;  // the 30th frame ends the leg despite float sums
        return a;
    }
    Vec3 Position(const CollectableAnimator* a) const { return a->GetTransform().Position(); }
};

TEST_F(Animator, BobGoesOneLegAndComesBackAlongItsOwnForwardAxis) {
    for (float speed : {0.1f, -0.1f}) {
        CollectableAnimator* a = Make(speed);
        a->GetTransform().SetEulerAngles({0, 90, 0});  // local z is world +x
        world.Step(30);
        // The speed is the distance covered in one frame: 30 frames at 0.1 move x from 1 to 4, and
        // at -0.1 from 1 to -2.
        EXPECT_NEAR(Position(a).x, 1 + 30 * speed, 1e-4f);
        EXPECT_FALSE(a->goingUp);
        // The turn flips the sign of the speed itself, so the next leg retraces the first. A
        // negative starting speed works the same way, with goingUp still true at the start.
        EXPECT_EQ(a->floatSpeed, -speed);
        world.Step(30);
        EXPECT_NEAR(glm::distance(Position(a), Vec3(1, 2, 3)), 0.0f, 1e-4f) << "back after two legs";
        EXPECT_TRUE(a->goingUp);
        a->GetObject().Destroy();
    }
}

TEST_F(Animator, NothingMovesWhileSwitchedOffOrWithTheClockStopped) {
    CollectableAnimator* a = Make(0.1f);
    // Spin and pulse are switched on as well, so the master switch has more than the bob to hold
    // back.
    a->isRotating = a->isScaling = true;
    a->rotationAngle = {0, 1, 0};
    a->rotationSpeed = 90;
    a->endScale = Vec3(2);
    a->scaleSpeed = 6;
    a->isAnimated = false;
    world.Step(10);
    EXPECT_EQ(Position(a), Vec3(1, 2, 3));
    EXPECT_EQ(a->GetTransform().LocalScale(), Vec3(1));

    a->isAnimated = true;
    world.GetTime().SetTimeScale(0);
    // Frames keep running while the clock stands still. A step that ignored the time scale would
    // drift by 0.1 per frame here.
    world.Step(100);
    EXPECT_NEAR(glm::distance(Position(a), Vec3(1, 2, 3)), 0.0f, 1e-6f) << "no drift while paused";
    EXPECT_NEAR(glm::distance(a->GetTransform().LocalScale(), Vec3(1)), 0.0f, 1e-6f);
}

TEST_F(Animator, SpinTurnsByAngleTimesSpeedAndPulseApproachesItsTargetsInTurn) {
    CollectableAnimator* a = Make(0);
    a->isFloating = false;
    a->isRotating = a->isScaling = true;
    a->rotationAngle = {0, 2, 0};
    a->rotationSpeed = 45;  // 90 degrees a second
    a->startScale = Vec3(1);
    a->endScale = Vec3(3);
    a->scaleSpeed = 6;  // a tenth of the way per frame
    a->scaleRate = 1 - 0.001f;

    world.Step();
    // A scale speed of 6 over 1/60 s covers a tenth of the remaining way: 1 + 0.1 * (3 - 1) = 1.2.
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 1.2f, 1e-5f);
    world.Step(59);
    EXPECT_NEAR(a->GetTransform().EulerAngles().y, 90.0f, 1e-2f);
    // After 60 frames the gap is 2 * 0.9^60, about 0.004, so the scale is near 2.996. It
    // approaches 3 without reaching it, hence the bound instead of an equality.
    EXPECT_GT(a->GetTransform().LocalScale().x, 2.99f);
    EXPECT_FALSE(a->scalingUp) << "turned after its leg";
    world.Step(60);
    EXPECT_LT(a->GetTransform().LocalScale().x, 1.01f);
    EXPECT_TRUE(a->scalingUp);

    // 1000 / 60 is about 16.7 times the remaining way. Limited to 1, the scale lands on 3 in one
    // frame and does not overshoot.
    a->scaleSpeed = 1000;  // the step is limited to the whole way
    world.Step();
    EXPECT_NEAR(a->GetTransform().LocalScale().x, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace runner2_test
