/*
 * Checks that panel requests name the panel they open and that a game-over request keeps its coins
 * when copied.
 */
#include <gtest/gtest.h>

#include "game/shell/GameOverPanelParams.h"
#include "game/shell/InGamePanelParams.h"

namespace {

using Tavrin::Scripts::Views::Panels::GameOverPanelParams;

TEST(GameScreens, GameOverRequestCarriesItsOutcomeThroughCopies) {
    GameOverPanelParams p(false, 350);
    EXPECT_EQ(p.ContentType(), "GameOverPanel");
    EXPECT_FALSE(p.IsSuccess());
    EXPECT_EQ(p.EarnedCoin(), 350.0f);
    // The copy comes back as a base pointer, and the cast gives null if the derived type was lost.
    auto copy = std::dynamic_pointer_cast<GameOverPanelParams>(p.CreateShallowCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EarnedCoin(), 350.0f);
    EXPECT_EQ(Tavrin::Scripts::Views::Panels::InGamePanelParams().ContentType(), "InGamePanel");
}

}  // namespace
