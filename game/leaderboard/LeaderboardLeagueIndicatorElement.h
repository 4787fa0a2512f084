/*
 * Declares a badge that holds its images and sprite names and redraws itself only when SetState is
 * called.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/leaderboard/LeagueIndicatorState.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

// One league badge: passed and current leagues lit, locked ones dimmed; the current one framed
// and at full size.
class LeaderboardLeagueIndicatorElement : public engine::Component {
public:
    // Scale of passed and locked badges, relative to 1 for the current one.
    static constexpr float InactiveScale = 0.9f;

    void SetState(LeagueIndicatorState state);
    LeagueIndicatorState State() const { return _state; }

    // Images and sprites are only stored here, so both setters belong before SetState; a later
    // change shows at the next SetState.
    void SetImages(engine::Ref<engine::Image> background, engine::Ref<engine::Image> outerFrame) {
        _background = background;
        _outerFrame = outerFrame;
    }
    void SetSprites(std::string active, std::string deactive) {
        _activeBackgroundSprite = std::move(active);
        _deactiveBackgroundSprite = std::move(deactive);
    }

    // The state is not among the fields, so a loaded badge needs a SetState call to match the
    // player's league.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_background", _background);
        ar.Field("_outerFrame", _outerFrame);
        ar.Field("_activeBackgroundSprite", _activeBackgroundSprite);
        ar.Field("_deactiveBackgroundSprite", _deactiveBackgroundSprite);
    }

private:
    void DisableAllImages();
    void ShowBackground(const std::string& sprite);

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _outerFrame;
    std::string _activeBackgroundSprite;
    std::string _deactiveBackgroundSprite;
    // Locked is only the starting value; nothing is drawn for it until SetState runs.
    LeagueIndicatorState _state = LeagueIndicatorState::Locked;
};

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
