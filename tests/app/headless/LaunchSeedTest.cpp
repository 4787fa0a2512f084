/*
 * Checks which random seed a launch gets: a given seed wins in both modes, and without one a
 * headless run keeps the default while a windowed run draws a new one.
 */
#include <gtest/gtest.h>

#include "app/common/GameApp.h"
#include "app/common/Options.h"

namespace {

TEST(LaunchSeed, FixedHeadlessFreshInTheWindowUnlessGiven) {
    const app::Options defaults = app::ParseOptions({}).options;
    const app::Options given = app::ParseOptions({"--seed", "7"}).options;
    EXPECT_EQ(app::LaunchSeed(defaults, false), defaults.seed) << "headless runs repeat";
    EXPECT_EQ(app::LaunchSeed(given, false), 7u);
    // The same 7 as headless: the window flag matters only when no seed was given.
    EXPECT_EQ(app::LaunchSeed(given, true), 7u);
    // Two launches in the window differ (and differ from the headless default).
    const unsigned a = app::LaunchSeed(defaults, true);
    const unsigned b = app::LaunchSeed(defaults, true);
    EXPECT_NE(a, b);
    EXPECT_NE(a, defaults.seed);
}

}  // namespace
