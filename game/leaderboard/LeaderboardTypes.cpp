/*
 * Makes the league table's types known to the engine for use in scene data. One free function
 * registers the popup, the table and its parts as components and the flag set as an asset, and it
 * keeps no state of its own.
 */
#include "game/leaderboard/LeaderboardTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/leaderboard/CountryFlagsContainer.h"
#include "game/leaderboard/LeaderboardCompetitorElement.h"
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"
#include "game/leaderboard/LeaderboardPopup.h"
#include "game/leaderboard/LeaderboardTableElement.h"

void RegisterLeaderboardTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Tavrin::Scripts::Views::Popups::LeaderboardPopup::LeaderboardPopup>();
    ComponentRegistry::Register<Dravix::Template::FakeLeaderboard::UI::LeaderboardTableElement>();
    ComponentRegistry::Register<Dravix::Template::FakeLeaderboard::UI::LeaderboardCompetitorElement>();
    ComponentRegistry::Register<Dravix::Template::FakeLeaderboard::Scripts::LeaderboardLeagueIndicatorElement>();
    ComponentRegistry::Register<Dravix::Template::FakeLeaderboard::Scripts::LeaderboardCompetitorsFrame>();
    ComponentRegistry::Register<Dravix::Template::FakeLeaderboard::Scripts::LeaderboardDatabase>();
    // The flag set is an asset rather than a component, so it goes to the asset registry; a new
    // component type belongs in the list above.
    engine::Assets::Register<Game::Scripts::Models::Leaderboards::CountryFlagsContainer>();
}
