#pragma once

namespace Tavrin::Scripts::Models {

// The content types of the game's own screens.
struct GameContentTypes {
    static constexpr const char* InGamePanel = "InGamePanel";
    static constexpr const char* GameOverPanel = "GameOverPanel";
    static constexpr const char* TestPopup = "TestPopup";
    static constexpr const char* LeaderboardPopup = "LeaderboardPopup";
};

}  // namespace Tavrin::Scripts::Models
