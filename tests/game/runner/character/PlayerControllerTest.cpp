/*
 * Drives a player character through runs, frame by frame, and checks its state, speed, position,
 * experience and the order of the events it raises. A run begins when RunningState is raised, can
 * be interrupted by knock-backs, and ends at an end wall, at the finish line or through
 * Deactivate. The fixture's trace collects event entries; TakeTrace returns them and empties it,
 * so a test calls it first to see the entries of the next action alone. The signals are static, so
 * whoever is subscribed at the moment of a raise decides what happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/services/Analytics.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/runner/endgame/FinishLineTrigger.h"
#include "game/runner/shooting/PlayerAnimationEventController.h"
#include "game/shell/InLevelController.h"
#include "game/shell/InputController.h"
#include "tests/game/runner/character/CharacterFixture.h"

namespace character_test {
namespace {

using Strings = std::vector<std::string>;
constexpr int kHalfSecond = 30;  // frames at 1/60 s

// The run goes along z: running forward raises it, a knock-back lowers it.
float Z(const PlayerController& p) { return p.GetTransform().Position().z; }

TEST_F(CharacterTest, IdleUntilTheRunStartsThenClimbsToTheBaseSpeed) {
    PlayerController* p = MakePlayer(3);
    EXPECT_EQ(StateOf(*p), EState::Idle);
    // The base speed given to MakePlayer is also the maximum; the current speed still has to climb
    // to it.
    EXPECT_EQ(p->PlayerConfiguration().CurrentMaxSpeed(), 3.0f);
    Steps(10);
    EXPECT_EQ(Z(*p), 0.0f);

    InLevelController::RunningState.Raise();
    EXPECT_EQ(TakeTrace(), (Strings{"Idle false", "Moving true"}));
    EXPECT_EQ(StateOf(*p), EState::Moving);
    EXPECT_TRUE(queue->IsOnAttackMode());

    // One step at once, then one every half second, up to the maximum.
    std::vector<float> speeds;
    // The speed is read before the half second passes, so the first sample shows the step taken on
    // the raise itself.
    for (int i = 0; i < 4; ++i) {
        speeds.push_back(p->PlayerConfiguration().CurrentSpeed());
        Steps(kHalfSecond);
    }
    EXPECT_EQ(speeds, (std::vector<float>{1, 2, 3, 3}));
    // The model faces the run at once; the body went forward at the speeds it had.
    EXPECT_TRUE(engine::math::NearlyEqual(model->GetTransform().LocalRotation(), engine::math::Identity()));
    // Half a second at each of 1, 2, 3 and 3 gives 4.5 units; the tolerance covers a frame's
    // difference at a change of speed.
    EXPECT_NEAR(Z(*p), 0.5f * (1 + 2 + 3 + 3), 0.1f);
}

// The state does change to Moving, so the state alone does not tell whether the body advances.
TEST_F(CharacterTest, WithoutABaseSpeedTheRunNeverMovesForward) {
    PlayerController* p = MakePlayer(0);
    InLevelController::RunningState.Raise();
    Steps(2 * kHalfSecond);
    EXPECT_EQ(StateOf(*p), EState::Moving);
    EXPECT_EQ(p->PlayerConfiguration().CurrentSpeed(), 0.0f);
    EXPECT_EQ(Z(*p), 0.0f);
}

TEST_F(CharacterTest, KnockBackPushesOnceCostsExperienceAndRestartsTheSpeed) {
    PlayerController* p = MakePlayer(4);
    InLevelController::RunningState.Raise();
    // The speed is 1 at once, then 2, 3 and 4 after 0.5, 1 and 1.5 s, so the maximum is reached
    // before the strike.
    Steps(4 * kHalfSecond);
    ASSERT_EQ(p->PlayerConfiguration().CurrentSpeed(), 4.0f);
    TakeTrace();
    const float z0 = Z(*p);
    const float xp0 = Experience();

    p->GetKnockedBack(2);
    // The old state reports its exit before the damage is announced.
    EXPECT_EQ(TakeTrace(), (Strings{"Moving false", "Damaged 2"}));
    EXPECT_EQ(StateOf(*p), EState::Damaged);
    EXPECT_EQ(p->PlayerConfiguration().CurrentSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(Experience(), xp0 - 2);

    // While the push runs, strikes are refused; bullets always cost and never push.
    Steps(10);
    p->GetKnockedBack(5);
    p->TakeDamage(3);
    EXPECT_EQ(TakeTrace(), (Strings{"TookDamage 3"}));
    // The refused strike costs nothing: 2 + 3 = 5 are lost in all, where an accepted one would
    // have made it 10.
    EXPECT_FLOAT_EQ(Experience(), xp0 - 5);
    EXPECT_EQ(StateOf(*p), EState::Damaged);

    // With the ten frames above this makes 65, so the push ends near frame 60 and a few frames of
    // running follow.
    Steps(55);  // the push takes one second
    EXPECT_EQ(TakeTrace(), (Strings{"Moving true", "FinishedDamaged"}));
    EXPECT_EQ(StateOf(*p), EState::Moving);
    EXPECT_FALSE(p->PlayerConfiguration().IsDamagedStateActive());
    // The push goes 7 units back and about five frames at speed 1 regain less than 0.1, which
    // leaves the body near z0 - 6.9.
    EXPECT_LT(Z(*p), z0 - 6.5f);
    // The climb starts again from nothing.
    EXPECT_EQ(p->PlayerConfiguration().CurrentSpeed(), 1.0f);
    // About 36 frames after the push ended: past the step due at 30, short of the one at 60.
    Steps(kHalfSecond + 1);
    EXPECT_EQ(p->PlayerConfiguration().CurrentSpeed(), 2.0f);
}

TEST_F(CharacterTest, AStrikeBeforeTheRunEndsInTheMovingState) {
    PlayerController* p = MakePlayer(2);
    float pushedTo = 0;
    // The position is taken inside the event, because the character runs forward again in the
    // frames left after the push.
    auto token = p->PlayerStateMachine()->FinishedDamagedState.Subscribe([&] { pushedTo = Z(*p); });
    p->GetKnockedBack(1);
    EXPECT_EQ(TakeTrace(), (Strings{"Idle false", "Damaged 1"}));
    Steps(65);
    // A push ends in Moving even when the strike found the character Idle and RunningState was not
    // raised.
    EXPECT_EQ(TakeTrace(), (Strings{"Moving true", "FinishedDamaged"}));
    EXPECT_NEAR(pushedTo, -7.0f, 1e-3f);
    // Now running: forward again.
    EXPECT_GT(Z(*p), pushedTo);
}

TEST_F(CharacterTest, TouchingTheEndWallFailsTheRunOnceAndReportsIt) {
    auto& analytics = world.GetSystem<engine::Analytics>();
    PlayerController* p = MakePlayer(5);
    // Two blocks side by side, touched in the same step.
    Block("EndGameBlock", 3)->GetTransform().SetPosition({0.4f, 0, 3});
    Block("EndGameBlock", 3)->GetTransform().SetPosition({-0.4f, 0, 3});
    Block("Untagged", 1.5f);
    InLevelController::RunningState.Raise();
    TakeTrace();
    // Half seconds at 1, 2, 3 and 4 would cover 5 units, so the blocks at z 3 are reached within
    // these two seconds.
    Steps(4 * kHalfSecond);

    // Two blocks are touched, yet the run ends once: one set of entries here and one analytics
    // record below.
    EXPECT_EQ(TakeTrace(), (Strings{"Moving false", "Idle true", "Failed"}));
    ASSERT_EQ(analytics.Recorded().size(), 1u);
    EXPECT_EQ(analytics.Recorded()[0].name, "level_completed");
    EXPECT_EQ(StateOf(*p), EState::Idle);
    EXPECT_FALSE(p->IsActive());
    EXPECT_FALSE(p->GetSwerveBehaviour().IsActive());
    EXPECT_FALSE(queue->IsOnAttackMode());
    const float stoppedAt = Z(*p);
    Steps(kHalfSecond);
    EXPECT_EQ(Z(*p), stoppedAt);

    // A win announced after the run has ended changes nothing.
    FinishLineTrigger::Success.Raise();
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(CharacterTest, FinishLineWinsWithoutReportingACompletedLevel) {
    PlayerController* p = MakePlayer(5);
    InLevelController::RunningState.Raise();
    TakeTrace();
    // Raised directly, with no trigger object. The run shuts down in the same order as at the
    // wall, with Success in place of Failed.
    FinishLineTrigger::Success.Raise();
    EXPECT_EQ(TakeTrace(), (Strings{"Moving false", "Idle true", "Success"}));
    EXPECT_FALSE(p->IsActive());
    EXPECT_TRUE(world.GetSystem<engine::Analytics>().Recorded().empty());
}

TEST_F(CharacterTest, DistanceIsReportedFromTheEndGameTriggerUntilTheRunEnds) {
    PlayerController* p = MakePlayer(5);
    std::vector<float> reports;
    auto token = PlayerController::ScoreIncreased.Subscribe([&](float z) { reports.push_back(z); });
    p->GetTransform().SetPosition({0, 0, 12});
    EndGameTrigger::EndGameStarted.Raise();
    // The first report comes on the raise itself, before a frame has run.
    EXPECT_EQ(reports, (std::vector<float>{12}));
    // A second entry does not double the reports.
    EndGameTrigger::EndGameStarted.Raise();
    Steps(3);
    // One report from the first raise plus one for each of the three frames.
    EXPECT_EQ(reports.size(), 4u);

    p->Deactivate();
    Steps(3);
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(CharacterTest, ARunEndedDuringAKnockBackStopsWhereItStandsAndStaysIdle) {
    PlayerController* p = MakePlayer(5);
    InLevelController::RunningState.Raise();
    p->GetKnockedBack(1);
    // Ten frames into a push of sixty, so it is still in flight when the run ends.
    Steps(10);
    p->Deactivate();
    const float stoppedAt = Z(*p);
    TakeTrace();
    // Goes past the frame where the push would have ended; a surviving push would move the body or
    // add entries to the trace.
    Steps(65);
    EXPECT_EQ(StateOf(*p), EState::Idle);
    EXPECT_EQ(Z(*p), stoppedAt);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(CharacterTest, StrikesAndShotsAfterTheRunHasEndedChangeNothing) {
    PlayerController* p = MakePlayer(5);
    InLevelController::RunningState.Raise();
    Steps(kHalfSecond);
    p->Deactivate();
    TakeTrace();
    const float stoppedAt = Z(*p);
    const float xp = Experience();
    p->GetKnockedBack(10);
    // During a push a bullet still costs experience, but after Deactivate it costs nothing.
    p->TakeDamage(3);
    Steps(2 * kHalfSecond + 10);  // longer than a push
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(StateOf(*p), EState::Idle);
    EXPECT_EQ(Z(*p), stoppedAt);
    EXPECT_FLOAT_EQ(Experience(), xp);
}

TEST_F(CharacterTest, ADisabledCharacterHearsNothingUntilEnabledAgain) {
    PlayerController* p = MakePlayer(5);
    p->GetObject().SetActive(false);
    InLevelController::RunningState.Raise();
    EXPECT_EQ(StateOf(*p), EState::Idle);
    // Disabling the object ends the steering's subscription to drags as well as the controller's
    // own.
    EXPECT_EQ(InputController::Dragging.Count(), 0u);

    p->GetObject().SetActive(true);
    InLevelController::RunningState.Raise();
    EXPECT_EQ(StateOf(*p), EState::Moving);
    // A subscription left over from before the disabling would make this 2.
    EXPECT_EQ(InLevelController::RunningState.Count(), 1u);
}

TEST_F(CharacterTest, RoutinesAndPushesOutliveTheCharacterSafely) {
    // The pushed body is another object, so the push tween outlives the controller.
    engine::Object* body = world.CreateObject("Body");
    PlayerController* p = MakePlayer(6);
    p->PlayerConfiguration().SetPlayerTransform(body);
    InLevelController::RunningState.Raise();  // the speed-up runs on the scene-wide host
    p->GetKnockedBack(1);
    p->GetObject().Destroy();
    // Two seconds are enough for the push to end and for several speed-ups to fall due after the
    // controller is gone.
    Steps(4 * kHalfSecond);
    EXPECT_NEAR(body->GetTransform().Position().z, -7.0f, 0.05f);
    InLevelController::RunningState.Raise();
    FinishLineTrigger::Success.Raise();
    // The trace was not taken in this test and still holds earlier entries, so only the one name
    // is counted.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Success"), 0);
}

TEST_F(CharacterTest, AttackEventsShootAndTheQueueFollowsTheAttackSwitch) {
    PlayerController* p = MakePlayer(5);
    engine::ScopedLogCapture log;
    Tavrin::Game::Scripts::PlayerAnimationEventController::AttackEventFired.Raise();
    // No spawn point is set here, so the warning shows that the event reached the shooting code.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_bulletSpawnTransform is missing"));

    p->SetIsAttacking(true);
    EXPECT_TRUE(queue->IsOnAttackMode());
    p->SetIsAttacking(false);
    EXPECT_FALSE(queue->IsOnAttackMode());
    // With no creature there is nothing an orb has to beat.
    EXPECT_EQ(p->GetWeakestMonlingLevel(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace character_test
