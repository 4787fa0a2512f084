#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/PopupParams.h"

namespace KestrumNavigation::Models {

// A screen above the panels, shown one at a time from the popup manager's wait list. It scales
// in and out in real time and may carry a close button, hidden while it animates.
class PopupView : public ContentBase {
public:
    engine::Ref<engine::Button> CloseButton;

    void Close() override;

    // Open, hide the close button, scale in.
    virtual bool OpenPopup(std::shared_ptr<PopupParams> params);
    // Reopen with the request and callbacks of the earlier opening.
    virtual bool RestorePopup(const std::any& restoreArgs);
    virtual void Restore(const std::any& restoreArgs);
    // The plain open.
    virtual void Open(std::shared_ptr<PopupParams> params);
    // The animated close.
    virtual void ClosePopup();
    // Closing, deactivation and OnClosed() in this call, without animation.
    virtual void ClosePopupNow();
    virtual void CloseButtonClicked();
    virtual void OpeningAnimation();
    virtual void ClosingAnimation();

    void SetCloseButtonVisibility(bool visible);
    void CleanCloseCallback() { CloseCallback = nullptr; }

    // Objects shown and hidden together with the close button.
    const std::vector<engine::Ref<engine::Object>>& CloseButtonElements() const { return _closeButtonElements; }
    void SetCloseButtonElements(std::vector<engine::Ref<engine::Object>> elements) {
        _closeButtonElements = std::move(elements);
    }

    template <class Archive>
    void Fields(Archive& ar) {
        ContentBase::Fields(ar);
        ar.Field("CloseButton", CloseButton);
        ar.Field("_closeButtonElements", _closeButtonElements);
    }

protected:
    PopupView() = default;

private:
    std::vector<engine::Ref<engine::Object>> _closeButtonElements;
};

}  // namespace KestrumNavigation::Models
