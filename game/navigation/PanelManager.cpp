/*
 * Shows one panel at a time and switches between panels. Open() refuses while any content is
 * active, whereas ChangePanel() checks its target first and then passes Open() to CloseAndDo() as
 * the follow-up. Close() asks the view to close, and ContentClosed() records which panel it was.
 */
#include "game/navigation/PanelManager.h"

#include <stdexcept>

#include <fmt/format.h>

namespace KestrumNavigation {

using Models::PanelParams;
using Models::PanelView;

PanelView* PanelManager::ActivePanelView() const { return dynamic_cast<PanelView*>(ActiveView()); }

PanelView* PanelManager::Open(const std::string& contentType) { return Open(std::make_shared<PanelParams>(contentType)); }

PanelView* PanelManager::Open(std::shared_ptr<PanelParams> params) {
    if (Models::ContentBase* active = ActiveView()) {
        Log.Warning(active->ContentType + " is ALREADY opened. Close it or use ChangePanel");
        return nullptr;
    }
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    Log.Debug("Opening Panel: " + params->ContentType());
    // Only panels are opened here: a popup defined in the panel table must not become active.
    if (Models::ContentBase* defined = FindDefinition(params->ContentType()); defined && !dynamic_cast<PanelView*>(defined)) {
        Log.Warning(fmt::format("Content type {0} is not defined as a panel!", params->ContentType()));
        return nullptr;
    }
    // An undefined content type gets past the check above, so the result still has to be tested
    // for null. The request is copied here because OpenPanel() takes it over afterwards.
    auto* panel = dynamic_cast<PanelView*>(Initialize(params));
    if (!panel) return nullptr;
    panel->OpenPanel(std::move(params));
    return panel;
}

void PanelManager::ChangePanel(const std::string& contentType) { ChangePanel(std::make_shared<PanelParams>(contentType)); }

void PanelManager::ChangePanel(std::shared_ptr<PanelParams> params) {
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return;
    }
    // Changing to the panel already shown does nothing: it is not reopened, and the new request is
    // dropped along with its callbacks.
    if (CompareActiveContentType(params->ContentType())) return;
    // Checked before closing anything: a switch to nothing would leave the screen empty.
    if (!dynamic_cast<PanelView*>(FindDefinition(params->ContentType()))) {
        const Models::ContentBase* active = ActiveView();
        Log.Warning(fmt::format("Can NOT change panel to {0}: Content Definition could NOT be found! Keeping {1}",
                                params->ContentType(), active ? active->ContentType : std::string("no panel")));
        return;
    }
    Log.Debug("Changing Panel To: " + params->ContentType());
    // The follow-up shares ownership of the request, which keeps it alive after this call returns,
    // and holds the manager by Ref, so a destroyed manager is skipped.
    engine::Ref<PanelManager> self(this);
    CloseAndDo([self, params] {
        if (PanelManager* manager = self.Get()) manager->Open(params);
    });
}

// An undefined type throws, while a definition of another kind gives null, so a caller has to be
// ready for both.
PanelView* PanelManager::GetPanelView(const std::string& contentType) const {
    Models::ContentBase* defined = FindDefinition(contentType);
    if (!defined) throw std::invalid_argument(fmt::format("Content type {0} is not defined as a panel!", contentType));
    return dynamic_cast<PanelView*>(defined);
}

void PanelManager::Close() {
    ContentManagerBase::Close();
    if (PanelView* panel = ActivePanelView()) {
        Log.Debug("Closing Panel: " + panel->ContentType);
        panel->ClosePanel();
    }
}

void PanelManager::ContentClosed(bool success) {
    if (PanelView* panel = ActivePanelView()) {
        // Recorded before the base class handles the close, while the closing panel is still the
        // active view.
        PreviousPanelView = panel;
        Log.Debug("Panel Closed: " + panel->ContentType);
    }
    ContentManagerBase::ContentClosed(success);
}

}  // namespace KestrumNavigation
