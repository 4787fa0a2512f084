/*
 * Defines the states a league badge can be in and pairs each with a text name for the engine's
 * archive code.
 */
#pragma once

#include <span>

#include "engine/scene/Archive.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

enum class LeagueIndicatorState : int { Locked = 0, Current = 1, Passed = 2 };

inline constexpr engine::EnumName<LeagueIndicatorState> kLeagueIndicatorStateNames[] = {
    {LeagueIndicatorState::Locked, "Locked"},
    {LeagueIndicatorState::Current, "Current"},
    {LeagueIndicatorState::Passed, "Passed"},
};
// The argument's value is ignored; its type alone picks this overload.
constexpr std::span<const engine::EnumName<LeagueIndicatorState>> EnumNames(LeagueIndicatorState) {
    return kLeagueIndicatorStateNames;
}

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
