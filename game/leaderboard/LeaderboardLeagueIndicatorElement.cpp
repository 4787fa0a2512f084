/*
 * Switches a league badge between its three looks by first clearing what only the current league
 * shows and then applying the new state.
 */
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

void LeaderboardLeagueIndicatorElement::SetState(LeagueIndicatorState state) {
    _state = state;
    // Passed and Locked rely on this to remove the frame and full size left by an earlier Current.
    DisableAllImages();
    switch (state) {
        case LeagueIndicatorState::Passed:
            ShowBackground(_activeBackgroundSprite);
            break;
        case LeagueIndicatorState::Current:
            ShowBackground(_activeBackgroundSprite);
            if (engine::Image* frame = _outerFrame.Get()) frame->GetObject().SetActive(true);
            GetTransform().SetLocalScale(engine::Vec3(1.0f));
            break;
        case LeagueIndicatorState::Locked:
            ShowBackground(_deactiveBackgroundSprite);
            break;
    }
}

// The background is left alone here; all three states set it through ShowBackground. The scale
// drops to 0.9, and only Current raises it again.
void LeaderboardLeagueIndicatorElement::DisableAllImages() {
    if (engine::Image* frame = _outerFrame.Get()) frame->GetObject().SetActive(false);
    GetTransform().SetLocalScale(engine::Vec3(InactiveScale));
}

void LeaderboardLeagueIndicatorElement::ShowBackground(const std::string& sprite) {
    engine::Image* background = _background.Get();
    if (!background) return;
    background->GetObject().SetActive(true);
    background->SetSprite(sprite);
}

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
