/*
 * Opens and closes a popup around two scale animations. Opening activates the content first and
 * reports OnOpened() only when the scale-in ends; closing scales out first, then deactivates the
 * content and reports OnClosed(). Both animations drive the same transform, so each one kills its
 * predecessor before it starts.
 */
#include "game/navigation/PopupView.h"

#include "engine/core/Log.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenAnimations.h"

namespace KestrumNavigation::Models {

bool PopupView::OpenPopup(std::shared_ptr<PopupParams> params) {
    Open(std::move(params));
    SetCloseButtonVisibility(false);
    OpeningAnimation();
    return true;
}

bool PopupView::RestorePopup(const std::any& restoreArgs) {
    Restore(restoreArgs);
    SetCloseButtonVisibility(false);
    OpeningAnimation();
    return true;
}

// Takes no request, since the popup keeps its earlier one; an override can make use of the
// arguments.
void PopupView::Restore(const std::any& /*restoreArgs*/) { InternalActivateContent(); }

void PopupView::Open(std::shared_ptr<PopupParams> params) { OpenContent(std::move(params)); }

void PopupView::Close() {
    SetCloseButtonVisibility(false);
    ClosingAnimation();
}

void PopupView::ClosePopup() { Close(); }

void PopupView::ClosePopupNow() {
    SetCloseButtonVisibility(false);
    // A running scale-in must not report a late OnOpened() on a closed popup.
    ScreenAnimations::Kill(GetTransform());
    ContentBase::Close();
    OnClosed();
}

void PopupView::CloseButtonClicked() {
    engine::Button* button = CloseButton.Get();
    // A click counts only while the button is active in the scene. It goes through the manager,
    // whose Close() acts on the active popup.
    if (!button || !button->GetObject().ActiveInHierarchy()) return;
    if (PopupManager* manager = KestrumNavigation::Nav::Popup()) manager->Close();
    else engine::Log::Warning(ToString() + ": close button clicked, but there is no popup manager");
}

void PopupView::OpeningAnimation() {
    engine::Transform& t = GetTransform();
    ScreenAnimations::Kill(t);
    t.SetLocalScale(engine::Vec3(ScreenAnimations::kHiddenScale));
    engine::Ref<PopupView> self(this);
    ScreenAnimations::ScaleTo(t, 1.0f, ScreenAnimations::kOpenSeconds, engine::Ease::OutBack, [self] {
        if (PopupView* popup = self.Get()) {
            popup->OnOpened();
            popup->SetCloseButtonVisibility(true);
        }
    });
}

void PopupView::ClosingAnimation() {
    engine::Transform& t = GetTransform();
    ScreenAnimations::Kill(t);
    // A close that interrupts the scale-in starts from full size, not from the scale reached so
    // far.
    t.SetLocalScale(engine::Vec3(1.0f));
    engine::Ref<PopupView> self(this);
    ScreenAnimations::ScaleTo(t, ScreenAnimations::kHiddenScale, ScreenAnimations::kCloseSeconds, engine::Ease::InBack,
                              [self] {
                                  if (PopupView* popup = self.Get()) {
                                      // The qualified call is needed: a plain Close() would reach
                                      // PopupView::Close and start the scale-out again.
                                      popup->ContentBase::Close();
                                      popup->OnClosed();
                                  }
                              });
}

void PopupView::SetCloseButtonVisibility(bool visible) {
    ShowCloseButton(*this, CloseButton.Get(), _closeButtonElements, visible);
}

}  // namespace KestrumNavigation::Models
