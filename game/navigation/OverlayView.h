#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/OverlayParams.h"

namespace KestrumNavigation::Models {

// A screen above the popups, one at a time, with the popups' animations unless its request
// switches them off.
class OverlayView : public ContentBase {
public:
    engine::Ref<engine::Button> CloseButton;
    // The request it was last opened with (not named after its type, which C++ would then hide).
    std::shared_ptr<OverlayParams> OverlayRequest;

    void Close() override;

    // The plain open.
    virtual void Open(std::shared_ptr<OverlayParams> params);
    virtual void CloseButtonClicked();
    virtual void SetCloseButtonVisibility(bool visible);

    void OpenOverlay(std::shared_ptr<OverlayParams> params);
    void CloseOverlay() { Close(); }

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

private:
    void FinishOpening();
    void FinishClosing();

    std::vector<engine::Ref<engine::Object>> _closeButtonElements;
};

}  // namespace KestrumNavigation::Models
