/*
 * Plays an overlay's opening and closing as scale tweens and reports them through OnOpened() and
 * OnClosed(). OpenOverlay() stores the request that Close() reads later. Both end in a finishing
 * step, run at once without animation or from the tween's callback.
 */
#include "game/navigation/OverlayView.h"

#include "engine/core/Log.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/ScreenAnimations.h"

namespace KestrumNavigation::Models {

void OverlayView::Open(std::shared_ptr<OverlayParams> params) { OpenContent(std::move(params)); }

void OverlayView::OpenOverlay(std::shared_ptr<OverlayParams> params) {
    // Copied before the move below empties params; Close() needs the request again to decide
    // whether to animate.
    OverlayRequest = params;
    Open(std::move(params));
    SetCloseButtonVisibility(false);
    engine::Transform& t = GetTransform();
    // A scale tween still running (a close under way) must not finish into this opening.
    ScreenAnimations::Kill(t);
    // An animated close leaves the transform at kHiddenScale, so an opening without animation
    // relies on this line to appear at full size.
    t.SetLocalScale(engine::Vec3(1.0f));
    if (!OverlayRequest || !OverlayRequest->AnimationEnabled) {
        FinishOpening();
        return;
    }
    t.SetLocalScale(engine::Vec3(ScreenAnimations::kHiddenScale));
    // The tween's callback may come after the view is destroyed; through the Ref it then does
    // nothing.
    engine::Ref<OverlayView> self(this);
    ScreenAnimations::ScaleTo(t, 1.0f, ScreenAnimations::kOpenSeconds, engine::Ease::OutBack, [self] {
        if (OverlayView* overlay = self.Get()) overlay->FinishOpening();
    });
}

void OverlayView::FinishOpening() {
    OnOpened();
    SetCloseButtonVisibility(true);
}

void OverlayView::Close() {
    SetCloseButtonVisibility(false);
    engine::Transform& t = GetTransform();
    // Closing during the scale-in: the scale-in must not report a late OnOpened().
    ScreenAnimations::Kill(t);
    if (!OverlayRequest) {
        engine::Log::Warning(ToString() + ": closed without having been opened through OpenOverlay; closing at once");
        FinishClosing();
        return;
    }
    if (!OverlayRequest->AnimationEnabled) {
        FinishClosing();
        return;
    }
    engine::Ref<OverlayView> self(this);
    ScreenAnimations::ScaleTo(t, ScreenAnimations::kHiddenScale, ScreenAnimations::kCloseSeconds, engine::Ease::InBack,
                              [self] {
                                  if (OverlayView* overlay = self.Get()) overlay->FinishClosing();
                              });
}

void OverlayView::FinishClosing() {
    ContentBase::Close();
    OnClosed();
}

void OverlayView::CloseButtonClicked() {
    engine::Button* button = CloseButton.Get();
    if (!button || !button->GetObject().ActiveInHierarchy()) return;
    // Goes through the manager rather than straight to Close(), so the manager's own close steps
    // run too. The manager closes whichever overlay it holds as active.
    if (KestrumNavigation::OverlayManager* manager = KestrumNavigation::Nav::Overlay()) manager->Close();
    else engine::Log::Warning(ToString() + ": close button clicked, but there is no overlay manager");
}

void OverlayView::SetCloseButtonVisibility(bool visible) {
    ShowCloseButton(*this, CloseButton.Get(), _closeButtonElements, visible);
}

}  // namespace KestrumNavigation::Models
