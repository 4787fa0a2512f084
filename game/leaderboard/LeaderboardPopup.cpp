#include "game/leaderboard/LeaderboardPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Tavrin::Scripts::Views::Popups::LeaderboardPopup {

using Dravix::Template::FakeLeaderboard::UI::LeaderboardTableElement;

void LeaderboardPopup::Open(std::shared_ptr<KestrumNavigation::Models::PopupParams> params) {
    PopupView::Open(std::move(params));
    Prepare();
}

void LeaderboardPopup::Restore(const std::any& restoreArgs) {
    PopupView::Restore(restoreArgs);
    // A reopening reads the standing afresh, like an opening.
    Prepare();
}

void LeaderboardPopup::Prepare() {
    _isShown = true;
    ++_opening;
    SetCloseButtonShown(false);
    if (LeaderboardTableElement* element = _element.Get()) element->Reset();
    Initialize();
}

void LeaderboardPopup::Initialize() {
    if (engine::Button* button = _closeButton.Get()) {
        // Removed first: an opening without a close in between must not add it twice.
        button->OnClick.Remove(&LeaderboardPopup::Close, this);
        button->OnClick.Add(&LeaderboardPopup::Close, this);
    }
    InitializeLeaderboard();
}

void LeaderboardPopup::InitializeLeaderboard() {
    LeaderboardTableElement* element = _element.Get();
    if (!element) {
        engine::Log::Warning(ToString() + ": _element is missing; the table is not filled");
        return;
    }
    element->Initialize();
    element->UpdateLeaderboard();
}

void LeaderboardPopup::OnOpened() {
    PopupView::OnOpened();
    const int opening = _opening;
    engine::Ref<LeaderboardPopup> self(this);
    auto done = [self, opening] {
        if (LeaderboardPopup* popup = self.Get()) popup->OnUpdateAnimationComplete(opening);
    };
    if (LeaderboardTableElement* element = _element.Get()) element->PlayUpdateAnimation(done);
    else done();
}

void LeaderboardPopup::OnUpdateAnimationComplete(int opening) {
    // The popup may have been closed, or closed and opened again, while the rows moved.
    if (!_isShown || opening != _opening) return;
    if (_autoClose) Close();
    else SetCloseButtonShown(true);
}

void LeaderboardPopup::Close() {
    PopupView::Close();
    Dispose();
}

void LeaderboardPopup::OnDisabled() {
    // A close without animation goes past Close(); the listener must not outlive the opening.
    Dispose();
}

void LeaderboardPopup::Dispose() {
    _isShown = false;
    if (engine::Button* button = _closeButton.Get()) button->OnClick.Remove(&LeaderboardPopup::Close, this);
}

void LeaderboardPopup::SetCloseButtonShown(bool shown) {
    if (engine::Button* button = _closeButton.Get()) button->GetObject().SetActive(shown);
}

}  // namespace Tavrin::Scripts::Views::Popups::LeaderboardPopup
