/*
 * Opens and closes a panel and keeps its last request.
 */
#include "game/navigation/PanelView.h"

namespace KestrumNavigation::Models {

void PanelView::Open(std::shared_ptr<PanelParams> params) { OpenContent(std::move(params)); }

void PanelView::OpenPanel(std::shared_ptr<PanelParams> params) {
    // Stored before the move below, so an override of Open can already read Parameters().
    _panelParams = params;
    Open(std::move(params));
}

void PanelView::ClosePanel() {
    Close();
    OnClosed();
}

std::shared_ptr<PanelParams> PanelView::GetParameters() const {
    return _panelParams ? _panelParams->CreateShallowCopy() : nullptr;
}

}  // namespace KestrumNavigation::Models
