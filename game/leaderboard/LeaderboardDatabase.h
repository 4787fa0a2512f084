#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Assets.h"
#include "game/leaderboard/CountryFlagsContainer.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

// Made-up competitors: a first name from a fixed list and a flag from the flag set.
class LeaderboardDatabase : public engine::Component {
public:
    static constexpr const char* PlayerName = "YOU";
    static constexpr const char* PlayerFlagCode = "row";
    static const std::array<const char*, 20> names;

    // "YOU" for the player, otherwise a name drawn from the list.
    std::string GetName(bool isPlayer);
    // The player's flag is the "row" entry; a competitor's comes from a random code. Empty when
    // there is no flag set.
    std::string GetFlag(bool isPlayer);

    void SetCountryFlagsContainer(std::string assetName) { _countryFlagsContainer.SetName(std::move(assetName)); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_countryFlagsContainer", _countryFlagsContainer);
    }

private:
    engine::AssetRef<Game::Scripts::Models::Leaderboards::CountryFlagsContainer> _countryFlagsContainer{
        Game::Scripts::Models::Leaderboards::CountryFlagsContainer::DefaultFileName};
};

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
