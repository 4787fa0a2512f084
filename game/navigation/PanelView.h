#pragma once

#include <functional>
#include <memory>

#include "game/core/KrumLog.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/PanelParams.h"

namespace KestrumNavigation::Models {

// A full-screen screen; one is shown at a time. Its opening ends only when it calls OnOpened()
// itself; the panel manager drives its closing.
class PanelView : public ContentBase {
public:
    KestrumLog::KrumLog Log{"PanelView", KestrumLog::DebugLevels::Info};

    // The plain open (activate, Opening); it does not report OnOpened().
    virtual void Open(std::shared_ptr<PanelParams> params);

    void OpenPanel(std::shared_ptr<PanelParams> params);
    // Close(), then OnClosed(), in the same call.
    void ClosePanel();
    const std::shared_ptr<PanelParams>& Parameters() const { return _panelParams; }
    // A shallow copy of the last request that keeps its concrete kind; null before any open.
    std::shared_ptr<PanelParams> GetParameters() const;

protected:
    std::shared_ptr<PanelParams> _panelParams;
    // Nothing sets or calls these; kept for panels that want a hook of their own.
    std::function<void()> _openingTransition;
    std::function<void()> _closingTransition;
};

}  // namespace KestrumNavigation::Models
