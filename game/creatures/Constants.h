#pragma once

namespace Tavrin::Game::Scripts::Models {

// Tuning shared by the creature-side pieces.
struct Constants {
    Constants() = delete;

    // Creature levels per Catchorb level: a Catchorb of level k yields creatures of levels
    // (k - 1) x 5 to (k - 1) x 5 + 4 as its progress fills.
    static constexpr int CatchorbMonlingLevelMultiplier = 5;
};

}  // namespace Tavrin::Game::Scripts::Models
