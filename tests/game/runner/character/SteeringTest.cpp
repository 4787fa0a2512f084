/*
 * Tests steering, the reading of tuning records and the speed limits without a full player
 * character. A raised Dragging event reaches the swerve behaviour, which turns the change in
 * screen x since the last drag into a sideways move, scales it by speed and frame time, caps it
 * and clamps the result to the lane. The later tests read records from JSON text and exercise
 * PlayerConfiguration on its own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/scene/Archive.h"
#include "game/runner/character/LevelBoundry.h"
#include "game/runner/character/SwerveBehaviour.h"
#include "game/runner/tuning/PlayerConfiguration.h"
#include "game/shell/InputController.h"

namespace {

using engine::Vec3;

// A character at (0, 1, 5) of scale 1, steered at 6 units per pixel per second (a 10 pixel drag
// moves 1 unit at 1/60 s) and at most 1.5 units per event.
class Steering : public ::testing::Test {
protected:
    void SetUp() override {
        // The events are static and outlive a test, so they are cleared before and after each one.
        engine::detail::EventBase::ClearAll();
        character = world.CreateObject("Character");
        character->GetTransform().SetPosition({0, 1, 5});
        swerve.SetSwerveSpeed(6);
        swerve.SetMaxSwerveAmount(1.5f);
        swerve.SetTransformToMove(character);
        // Called once speed, cap and transform are set; when SetUp ends, the swerve follows drags
        // and knows its body offset.
        swerve.OnCreate();
        // A drag is scaled by the frame time, so one frame has to pass before the first drag.
        world.Step();
    }
    void TearDown() override { engine::detail::EventBase::ClearAll(); }
    void Drag(float x) { InputController::Dragging.Raise(Vec3(x, 700, 0)); }
    float X() const { return character->GetTransform().Position().x; }

    engine::World world;
    engine::Object* character = nullptr;
    SwerveBehaviour swerve;
};

TEST_F(Steering, DragsMapToSidewaysMovesCappedPerEventAndClampedToTheLane) {
    // At width 1 the offset is 0.7, which narrows the lane from -4.5..3.0 to -3.8..2.3 for the
    // character's centre.
    EXPECT_NEAR(swerve.BodyOffset(), 0.7f, 1e-6f);
    struct Case {
        const char* what;
        float dragX;
        float expectedX;
    };
    // Each case drags from the previous one's position.
    const Case cases[] = {
        {"the first drag measures from screen x 0, capped", 300, 1.5f},
        {"10 pixels right move 1 unit", 310, 2.3f},  // 2.5 clamped to 3.0 - 0.7
        {"no horizontal change, no move", 310, 2.3f},
        {"4 pixels left", 306, 1.9f},
        {"a long drag left is capped per event", 0, 0.4f},
        {"", -300, -1.1f},
        {"", -600, -2.6f},
        {"the left edge is -4.5 + 0.7", -900, -3.8f},
        {"", -1200, -3.8f},
    };
    // A move is the pixel change times 6 / 60, capped at 1.5 and then clamped. From 310 to 306 is
    // -4 pixels, so -0.4 and 2.3 becomes 1.9; from 306 to 0 would be -30.6 and is cut to -1.5,
    // which gives 0.4.
    for (const Case& c : cases) {
        Drag(c.dragX);
        EXPECT_NEAR(X(), c.expectedX, 1e-4f) << c.what << " (drag to " << c.dragX << ")";
        EXPECT_EQ(character->GetTransform().Position().y, 1.0f);
        EXPECT_EQ(character->GetTransform().Position().z, 5.0f);
    }
    // The last position follows the raw drag even when the cap or the lane edge cut the move
    // short.
    EXPECT_EQ(swerve.LastMousePosition(), Vec3(-1200, 700, 0));
}

TEST_F(Steering, TheMoveUsesTheFrameTimeOfTheDrag) {
    world.GetTime().SetTimeScale(0.5f);
    // The new time scale shows in the frame time only after a step. Ten pixels at half speed are
    // 10 * 6 / 120 = 0.5 units.
    world.Step();
    Drag(10);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    world.GetTime().SetTimeScale(0);
    world.Step();
    Drag(20);
    EXPECT_EQ(X(), 0.5f) << "paused: drags move nothing";
}

TEST_F(Steering, AfterDeactivationDragsAreIgnored) {
    Drag(5);
    swerve.SetActive(false);
    Drag(100);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    // An ignored drag leaves the stored position and delta alone too: both still come from the
    // drag to 5.
    EXPECT_EQ(swerve.LastMousePosition().x, 5.0f);
    EXPECT_EQ(swerve.MouseDeltaX(), 5.0f);
}

TEST_F(Steering, BodyOffsetFollowsTheWorldWidthAndAnEmptyLaneFavoursItsLowerBound) {
    engine::Object* parent = world.CreateObject("Scaled");
    // A negative scale mirrors the character; the width is taken as 2, so the offset is half of it
    // plus 0.2, or 1.2.
    parent->GetTransform().SetLocalScale({-2, 1, 1});
    character->GetTransform().SetParent(parent, false);
    swerve.SetBodyOffset();
    EXPECT_NEAR(swerve.BodyOffset(), 1.2f, 1e-6f) << "mirrored or not, as wide";

    parent->GetTransform().SetLocalScale({8, 1, 1});
    swerve.SetBodyOffset();  // 4.2: the range [-0.3, -1.2] is empty
    // -1 is below the lower bound of -0.3 and also above the upper one of -1.2. The lower bound
    // wins, so -0.3 comes back; 1 only exceeds the upper bound and gives -1.2.
    EXPECT_NEAR(swerve.GetClampedX(-1.0f, LevelBoundry::LeftBoundry, LevelBoundry::RightBoundry), -0.3f, 1e-5f);
    EXPECT_NEAR(swerve.GetClampedX(1.0f, LevelBoundry::LeftBoundry, LevelBoundry::RightBoundry), -1.2f, 1e-5f);
}

TEST_F(Steering, SubscriptionBelongsToTheRecordAndEndsCleanly) {
    SwerveBehaviour copy = swerve;
    EXPECT_FALSE(copy.IsRegistered()) << "a copy does not listen under the original's address";
    swerve.RegisterEvents();  // twice is once
    Drag(5);
    // A copy that listened as well would move the same character by another 0.5, from its own
    // stored position.
    EXPECT_NEAR(X(), 0.5f, 1e-4f);

    swerve.OnDisabled();
    Drag(15);
    // While disabled the ten pixels are lost; heard, they would have brought x to 1.5.
    EXPECT_NEAR(X(), 0.5f, 1e-4f);

    swerve.RegisterEvents();
    character->Destroy();
    // The step comes before the drag, so that the character is gone when the still registered
    // swerve hears it.
    world.Step();
    Drag(25);  // the character is gone: nothing to move, nothing to crash on
    EXPECT_EQ(swerve.TransformToMove(), nullptr);
}

// Reads one record from JSON text and returns the archive's error, or an empty string if the read
// did not fail. The file name is only a label for messages; no file is opened. Malformed JSON
// makes parse throw before the archive is used.
template <class Record>
std::string ReadError(const char* json) {
    Record r;
    auto ar = engine::Archive::ForReading(engine::ArchiveMode::Record, "Character.json");
    ar.ReadValue(nlohmann::ordered_json::parse(json), "/record", r);
    return ar.Failed() ? ar.Error() : std::string();
}

// A negative cap, an interval of zero and a negative duration are all refused, and the message
// must carry both the field and the file name for whoever edits the data.
TEST(RunnerData, BadTuningNamesTheFileAndTheField) {
    struct Case {
        std::string error;
        const char* field;
    };
    const Case cases[] = {
        {ReadError<SwerveBehaviour>(R"({"_swerveSpeed": 2, "_maxSwerveAmount": -1})"), "_maxSwerveAmount"},
        {ReadError<PlayerConfiguration>(R"({"_durationBetweenEachSpeedUp": 0})"), "_durationBetweenEachSpeedUp"},
        {ReadError<PlayerConfiguration>(R"({"_knockBackDuration": -0.5})"), "_knockBackDuration"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.error.find(c.field), std::string::npos) << c.field << ": " << c.error;
        EXPECT_NE(c.error.find("Character.json"), std::string::npos) << c.error;
    }
    EXPECT_EQ(ReadError<SwerveBehaviour>(R"({"_swerveSpeed": 2, "_maxSwerveAmount": 0.5, "_extraOffset": 0})"), "");
    EXPECT_EQ(ReadError<PlayerConfiguration>(R"({"_baseSpeed": 12, "_knockBackPower": 5})"), "");
}

// With these defaults the speed rises by 1 every 0.5 s, and a knock-back pushes 7 units in one
// second.
TEST(PlayerConfigurationTest, CodeDefaults) {
    PlayerConfiguration c;
    EXPECT_EQ(c.SpeedUpFactor(), 1.0f);
    EXPECT_EQ(c.DurationBetweenEachSpeedUp(), 0.5f);
    EXPECT_EQ(c.KnockBackPower(), 7.0f);
    EXPECT_EQ(c.KnockBackDuration(), 1.0f);
    EXPECT_TRUE(c.CanChangeSpeed());
    EXPECT_FALSE(c.IsDamagedStateActive());
    EXPECT_EQ(c.BulletSpawnTransform(), nullptr);
}

TEST(PlayerConfigurationTest, SpeedLimits) {
    struct Case {
        float base, add, expectedMax;
    };
    // The maximum stays between 1 and the largest finite float: 8 - 7.5 = 0.5 is raised to 1, and
    // an infinite bonus is cut to that float.
    for (Case k : {Case{8, 2, 10}, Case{8, -7.5f, 1}, Case{0, 0, 1}, Case{8, std::numeric_limits<float>::infinity(),
                                                                      std::numeric_limits<float>::max()}}) {
        PlayerConfiguration c;
        c.SetBaseSpeed(k.base);
        c.ChangeMaxSpeed(k.add);
        EXPECT_EQ(c.CurrentMaxSpeed(), k.expectedMax) << k.base << " + " << k.add;
    }
    PlayerConfiguration c;
    c.SetBaseSpeed(2.5f);
    c.ResetMaxSpeed();
    // From 0 with a factor of 1 the climb goes 1, 2, and then 2.5 in place of 3.
    c.IncreaseCurrentSpeedWithSpeedUpFactor();
    EXPECT_EQ(c.CurrentSpeed(), 1.0f);
    c.IncreaseCurrentSpeedWithSpeedUpFactor();
    EXPECT_EQ(c.CurrentSpeed(), 2.0f);
    c.IncreaseCurrentSpeedWithSpeedUpFactor();
    EXPECT_EQ(c.CurrentSpeed(), 2.5f) << "limited to the maximum";
    // The maximum is now below 1, and the lower limit of 1 wins over it: 2.5 + 1 is cut to 0.2 and
    // then raised to 1.
    c.SetCurrentMaxSpeed(0.2f);
    c.IncreaseCurrentSpeedWithSpeedUpFactor();
    EXPECT_EQ(c.CurrentSpeed(), 1.0f) << "never below 1";
}

}  // namespace
