#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/KrumLog.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/PanelParams.h"
#include "game/navigation/PanelView.h"

namespace KestrumNavigation {

// Shows one full-screen panel at a time. Switching closes the active panel and opens the next
// one a fixed step of real time later.
class PanelManager : public Models::ContentManagerBase {
public:
    // The panel that closed last.
    engine::Ref<Models::PanelView> PreviousPanelView;
    // Carries the panel manager's own messages; the base's Log carries the base's.
    KestrumLog::KrumLog Log{"PanelManager", KestrumLog::DebugLevels::Info};

    Models::PanelView* ActivePanelView() const;

    // Opens a panel when none is active; returns it, or null.
    Models::PanelView* Open(const std::string& contentType);
    virtual Models::PanelView* Open(std::shared_ptr<Models::PanelParams> params);

    // Switches to the requested panel; nothing when it is already the active one. A content
    // type without definition keeps the current panel.
    void ChangePanel(const std::string& contentType);
    void ChangePanel(std::shared_ptr<Models::PanelParams> params);

    // The panel defined for the content type, or null when that screen is not a panel. Throws
    // std::invalid_argument for a content type without definition.
    Models::PanelView* GetPanelView(const std::string& contentType) const;

    void Close() override;
    void ContentClosed(bool success) override;
};

}  // namespace KestrumNavigation
