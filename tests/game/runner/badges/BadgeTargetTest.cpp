/*
 * Drives a target of three nested badges through hits and healing, and checks its health,
 * experience payout, bar and pieces. The fixture writes the health table, starts the stat store,
 * builds the target while it is inactive, then activates it and runs one step. Tests hit it
 * directly with TakeDamage and advance time with Steps, at 60 steps a second. Payouts are measured
 * as differences in experience, and the numbers expected follow from the tuning and health table
 * set here.
 */
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/types/EngineTypes.h"
#include "engine/ui/Image.h"
#include "game/core/CoroutineController.h"
#include "game/progression/FeatureController.h"
#include "game/runner/badges/BadgeTypes.h"
#include "game/runner/badges/VimbleBadgePrototype.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/endgame/EndGameTypes.h"
#include "game/runner/shooting/ShootingTypes.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace {

using Game::Scripts::Models::PlayerData;

// Three nested badges of two pieces each, health 100, 200, 300 by grade; healing 10 a second,
// three times faster a second after the last hit.
class BadgeTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterEffectTypes();
        RegisterShootingTypes();
        RegisterEndGameTypes();
        RegisterBadgeTypes();
        // Written before Setup refers to the asset by its name, "BadgeStats".
        data.WriteResource("BadgeStats.json",
                           R"({"type": "BadgeStatsSO", "fields": {"_maxHealthByBadgeGrade": [100, 200, 300]}})");
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
        engine::Object* root = world.CreateObject("Target");
        // Kept inactive while pieces, stats and visuals are wired, so the target first becomes
        // active fully configured.
        root->SetActive(false);
        target = root->AddComponent<VimbleBadgePrototype>();
        std::vector<engine::Ref<engine::Object>> parents;
        for (int i = 0; i < 3; ++i) {
            engine::Object* parent = world.CreateObject("Badge" + std::to_string(i), root);
            for (float x : {-1.0f, 1.0f}) {
                engine::Object* piece = world.CreateObject("Piece", parent);
                piece->GetTransform().SetLocalPosition({x, 0, 0});
                auto* body = piece->AddComponent<engine::Rigidbody>();
                // Kinematic and free of gravity, so the physics step leaves the pieces where they
                // are placed.
                body->SetIsKinematic(true);
                body->SetUseGravity(false);
            }
            parents.emplace_back(parent);
        }
        canvas = world.CreateObject("Canvas");
        filler = world.CreateObject("Filler", canvas)->AddComponent<engine::Image>();
        VimbleBadgePrototype::Tuning tuning;
        // At 60 steps a second this heals 10/60 per step, or 30/60 at the faster rate.
        tuning.startingHealVelocity = 10;
        tuning.fasterHealingVelocityMultiplier = 3;
        // Half a second is 30 steps, the wait that the last test counts on.
        tuning.durationOfPieces = 0.5f;
        tuning.breakingPointFactor = 1;
        target->Setup(engine::AssetRef<BadgeStatsSO>("BadgeStats"), parents, tuning);
        target->SetVisuals(filler, canvas, nullptr, nullptr, nullptr);
        root->SetActive(true);
        world.Step();
    }
    void TearDown() override {
        // Objects are torn down before the events, coroutines and player data they share are
        // reset.
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    float Experience() const { return features->ExperienceFeature()->Experience(); }

    // Members are destroyed in reverse order, so the world goes before the preferences store and
    // the data folder.
    test_support::TempDataFolder data{"badges"};
    engine::ScopedPreferencesStore store;
    engine::World world;
    FeatureController* features = nullptr;
    VimbleBadgePrototype* target = nullptr;
    engine::Object* canvas = nullptr;
    engine::Image* filler = nullptr;
};

// The first badge has 100 health, so its budget is 50 experience. No step runs between the hits,
// so no healing mixes in.
TEST_F(BadgeTargetTest, HitsPayByTierUpToHalfTheFirstBadgesHealth) {
    ASSERT_EQ(features->ExperienceFeature()->Tier(), 1);
    const float start = Experience();
    target->TakeDamage(5, nullptr);
    EXPECT_FLOAT_EQ(Experience() - start, 6);  // 1.2 x tier 1 x 5
    // At 1.2 x 20 each hit would be worth at least 24, 96 in all, but only 50 - 6 = 44 is left.
    // Total damage is 85, so the badge does not break.
    for (int i = 0; i < 4; ++i) target->TakeDamage(20, nullptr);
    EXPECT_FLOAT_EQ(Experience() - start, 50);
    EXPECT_EQ(target->MaxGainableExperience(), 0);
    EXPECT_EQ(target->BadgeGrade(), 0);
}

TEST_F(BadgeTargetTest, HealsAtTheBaseRateThenFasterOnceHitsPause) {
    Steps(30);  // never hit: full, and the base rate
    target->TakeDamage(40, nullptr);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.0f);  // the bar follows in the frame
    world.Step();
    EXPECT_NEAR(target->CurrentHealth(), 60 + 10.0f / 60, 1e-3f);
    // The bar shows missing health as a share of the maximum: 40 missing less one step of healing,
    // over 100.
    EXPECT_NEAR(filler->FillAmount(), (40 - 10.0f / 60) / 100, 1e-3f);
    Steps(59);  // one second after the hit: still the base rate
    EXPECT_NEAR(target->CurrentHealth(), 70, 1e-2f);
    Steps(60);
    // 70 plus a second at 30 gives 100. One step adds 0.5 at this rate, so the tolerance allows
    // for the switch falling a step early or late.
    EXPECT_NEAR(target->CurrentHealth(), 100, 0.6f);  // 30 a second now
    Steps(10);
    EXPECT_EQ(target->CurrentHealth(), 100);  // stops exactly at the maximum
}

// Half the health gone with a breaking factor of 1 aims the right-hand piece from x = 1 toward
// 1.5. Healing goes on during the 60 steps, so the test checks a range and not an exact place.
TEST_F(BadgeTargetTest, PiecesDriftApartAsHealthFalls) {
    target->TakeDamage(50, nullptr);
    Steps(60);  // drift at one unit a second at most, toward half a unit out
    const Badge* front = target->GetBadge(0);
    const float x = front->Piece(1)->GetTransform().LocalPosition().x;
    EXPECT_GT(x, 1.3f);
    EXPECT_LT(x, 1.5f);
}

// Breaking the first badge would be worth 1.2 x 100 = 120, but the second badge's budget is half
// of 200, so 100 is paid. The third badge's budget is its full 300.
TEST_F(BadgeTargetTest, AHitToExactlyZeroBreaksIntoTheNextGradeAndTheThirdPaysItsWholeHealth) {
    ASSERT_EQ(features->ExperienceFeature()->Tier(), 1);
    const float start = Experience();
    target->TakeDamage(100, nullptr);
    EXPECT_EQ(target->CurrentBadgeIndex(), 1);
    EXPECT_EQ(target->BadgeGrade(), 1);
    EXPECT_EQ(target->MaxHealth(), 200);
    EXPECT_FLOAT_EQ(Experience() - start, 100);  // paid from the new grade's budget
    const float beforeThird = Experience();
    // At tier 1 this hit would be worth only 240; from tier 2 it is worth 480 or more, which the
    // budget cuts to 300.
    target->TakeDamage(200, nullptr);  // the tier has risen with the experience: the budget caps it
    EXPECT_EQ(target->BadgeGrade(), 2);
    EXPECT_FLOAT_EQ(Experience() - beforeThird, 300);
    EXPECT_EQ(target->MaxGainableExperience(), 0);
    EXPECT_FALSE(target->IsDead());
}

// Each hit equals one badge's full health, so three hits break all three. The index stays at 2,
// since there is no fourth badge to move on to.
TEST_F(BadgeTargetTest, TheLastBreakHidesTheBarAndThenTheTarget) {
    for (float power : {100.0f, 200.0f, 300.0f}) target->TakeDamage(power, nullptr);
    EXPECT_TRUE(target->IsDead());
    EXPECT_EQ(target->CurrentBadgeIndex(), 2);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_TRUE(target->GetObject().ActiveSelf());
    target->TakeDamage(5, nullptr);  // still takes hits until it is gone
    // 30 steps of waiting, 31 of shrinking and 2 to spare.
    Steps(30 + 31 + 2);  // pieces wait, then shrink
    EXPECT_FALSE(target->GetObject().ActiveSelf());
}

}  // namespace
