/*
 * Supplies the names and flags shown in the rows, with fixed ones for the player and random draws
 * for the others, so two rows can share a name.
 */
#include "game/leaderboard/LeaderboardDatabase.h"

#include "engine/core/World.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

// The array's size is part of its type: with fewer entries the rest would be null pointers, which
// GetName could draw.
const std::array<const char*, 20> LeaderboardDatabase::names = {
    "Luke",   "Marianna", "Wilson",   "Annabel", "Marshall", "Dawson", "Anderson", "Jake",   "Ainsley", "Jacqueline",
    "Pierre", "Princess", "Ireland",  "Sam",     "Maximo",   "David",  "Hannah",   "Kristin", "Lia",    "Christine"};

std::string LeaderboardDatabase::GetName(bool isPlayer) {
    if (isPlayer) return PlayerName;
    return names[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(names.size())))];
}

std::string LeaderboardDatabase::GetFlag(bool isPlayer) {
    const auto flags = _countryFlagsContainer.Get();
    if (!flags) return {};
    if (isPlayer) return flags->GetFlag(PlayerFlagCode);
    return flags->GetFlag(flags->GetRandomCountryCode(GetWorld().GetRandom()));
}

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
