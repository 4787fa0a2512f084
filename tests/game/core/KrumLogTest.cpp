/*
 * Captures the engine log and checks which messages a logger lets through, at which engine level
 * they arrive and how their prefix is built. A message has to pass the static IsDebugModeOn switch
 * first and then the level of the logger object. The fixture turns the switch on for each test and
 * off again afterwards.
 */
#include <gtest/gtest.h>

#include "game/core/KrumLog.h"
#include "game/core/TavrinKrumLog.h"

namespace {

using KestrumLog::DebugLevels;
using KestrumLog::KrumLog;

class KrumLogTest : public ::testing::Test {
protected:
    void SetUp() override { KrumLog::IsDebugModeOn = true; }
    void TearDown() override { KrumLog::IsDebugModeOn = false; }
    engine::ScopedLogCapture log;
};

TEST_F(KrumLogTest, SwitchOffWritesNothing) {
    KrumLog::IsDebugModeOn = false;
    KrumLog l("Comp", DebugLevels::None);
    l.Debug("a");
    l.Info("b");
    l.Warning("c");
    l.Error("d");
    l.Exception("e");
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(KrumLogTest, InfoLoggerFiltersAndRoutes) {
    KrumLog l("Comp", DebugLevels::Info);
    l.Debug("dropped");
    l.Info("i");
    // The optional second argument becomes a second bracket in front of the colon.
    l.Warning("w", "Pre");
    l.Exception("x");
    l.Error("e");
    l.Special("dropped");
    // Asserts rather than expects, because the lines below index the entries and must not run on a
    // shorter list.
    ASSERT_EQ(log->Entries().size(), 4u);
    EXPECT_EQ(log->Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log->Entries()[0].text, "[Comp] : i");
    EXPECT_EQ(log->Entries()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log->Entries()[1].text, "[Comp] [Pre]: w");
    EXPECT_EQ(log->Entries()[2].level, engine::LogLevel::Exception);
    EXPECT_EQ(log->Entries()[3].level, engine::LogLevel::Error);
}

TEST_F(KrumLogTest, DebugGoesToWarningWithMarker) {
    KrumLog l("Comp", DebugLevels::Debug);
    l.Debug("text");
    ASSERT_EQ(log->Entries().size(), 1u);
    // Debug text uses the engine's warning level, and only the marker tells it from a real
    // warning.
    EXPECT_EQ(log->Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log->Entries()[0].text, "[DEBUG] [Comp] : text");
}

TEST_F(KrumLogTest, EmptyNameAndSpecialLevel) {
    KrumLog l("", DebugLevels::Special);
    // The special level lets no other kind through here, not even an error.
    l.Error("dropped");
    l.Special("s", "P");
    l.Special("t");
    ASSERT_EQ(log->Entries().size(), 2u);
    EXPECT_EQ(log->Entries()[0].text, "[P]: s");
    EXPECT_EQ(log->Entries()[1].text, ": t");
}

TEST_F(KrumLogTest, TutorialLoggerHasItsOwnSwitch) {
    TavrinLog::KrumLog t("T", TavrinLog::DebugLevels::Info);
    t.Info("silent");
    EXPECT_TRUE(log->Entries().empty());
    TavrinLog::KrumLog::IsDebugModeOn = true;
    t.Info("now");
    // TearDown resets only the other logger's switch, so this one is turned off by hand.
    TavrinLog::KrumLog::IsDebugModeOn = false;
    EXPECT_EQ(log->Entries().size(), 1u);
}

}  // namespace
