#pragma once

#include <any>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/leaderboard/LeaderboardTableElement.h"
#include "game/navigation/PopupView.h"

namespace Tavrin::Scripts::Views::Popups::LeaderboardPopup {

// The league table popup ("LeaderboardPopup"). It fills the table as it opens, plays the climb
// once its scale-in has finished, then closes itself or shows its close button.
class LeaderboardPopup : public KestrumNavigation::Models::PopupView {
public:
    void Open(std::shared_ptr<KestrumNavigation::Models::PopupParams> params) override;
    void Restore(const std::any& restoreArgs) override;
    void OnOpened() override;
    void Close() override;
    void OnDisabled() override;

    Dravix::Template::FakeLeaderboard::UI::LeaderboardTableElement* Element() const { return _element.Get(); }
    bool AutoClose() const { return _autoClose; }
    engine::Button* CloseButtonOfTable() const { return _closeButton.Get(); }
    // Between an opening and its close.
    bool IsShown() const { return _isShown; }

    // Scene data for popups built in code.
    void SetElement(engine::Ref<Dravix::Template::FakeLeaderboard::UI::LeaderboardTableElement> element) {
        _element = element;
    }
    void SetAutoClose(bool autoClose) { _autoClose = autoClose; }
    void SetCloseButton(engine::Ref<engine::Button> button) { _closeButton = button; }

    template <class Archive>
    void Fields(Archive& ar) {
        PopupView::Fields(ar);
        ar.Field("_element", _element);
        ar.Field("_autoClose", _autoClose);
        ar.Field("_closeButton", _closeButton);
    }

private:
    void Prepare();
    void Initialize();
    void InitializeLeaderboard();
    void Dispose();
    void SetCloseButtonShown(bool shown);
    void OnUpdateAnimationComplete(int opening);

    engine::Ref<Dravix::Template::FakeLeaderboard::UI::LeaderboardTableElement> _element;
    bool _autoClose = false;
    engine::Ref<engine::Button> _closeButton;
    bool _isShown = false;
    // Counts openings, so that a late end of an earlier opening's animation is ignored.
    int _opening = 0;
};

}  // namespace Tavrin::Scripts::Views::Popups::LeaderboardPopup
