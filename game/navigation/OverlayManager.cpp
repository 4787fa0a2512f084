/*
 * Opens, queues and closes overlays so that one is active at a time. Open() shows a request at
 * once or refuses it, while Register() puts it in the wait list and restarts the routine that
 * drains the list. OpenFromQueue() waits until the front entry may open, hands it to Open() and
 * ends; ContentClosed() later restarts it for the next entry. The wait list, the active view and
 * the single routine handle are the state these steps share, and the routine checks them again
 * after it has waited.
 */
#include "game/navigation/OverlayManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/core/CoroutineController.h"
#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"

namespace KestrumNavigation {

using KestrumCoroutine::CoroutineController;
using Models::NavigationType;
using Models::OverlayParams;
using Models::OverlayView;

OverlayManager::ViewInfo OverlayManager::ViewInfo::CreateOpenInfo(std::shared_ptr<OverlayParams> params) {
    ViewInfo info;
    info.Params = std::move(params);
    return info;
}

// Either cast can fail, for an undefined type, another kind of content or a request of another
// class, and Params then stays null. Open() turns such an entry away with a warning.
OverlayManager::ViewInfo OverlayManager::ViewInfo::CreateRestoreInfo(const OverlayManager& manager,
                                                                     const std::string& contentType,
                                                                     const std::any& /*restoreArgs*/) {
    ViewInfo info;
    if (auto* overlay = dynamic_cast<OverlayView*>(manager.FindDefinition(contentType)))
        info.Params = std::dynamic_pointer_cast<OverlayParams>(overlay->Params());
    return info;
}

OverlayView* OverlayManager::ActiveOverlayView() const { return dynamic_cast<OverlayView*>(ActiveView()); }

OverlayView* OverlayManager::Open(const std::string& contentType) {
    return Open(std::make_shared<OverlayParams>(contentType, false, true, true, NavigationType::Stack));
}

OverlayView* OverlayManager::Open(std::shared_ptr<OverlayParams> params) {
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    // Replacing the active overlay would leave it shown and hooked with nothing to close it.
    if (const Models::ContentBase* active = ActiveView()) {
        Log.Warning(fmt::format("Can NOT open {0} overlay because {1} is ALREADY active!", params->ContentType(),
                                active->ContentType));
        return nullptr;
    }
    Log.Debug("Opening Overlay: " + params->ContentType());
    if (Models::ContentBase* defined = FindDefinition(params->ContentType()); defined && !dynamic_cast<OverlayView*>(defined)) {
        Log.Warning(fmt::format("Content type {0} is not defined as an overlay!", params->ContentType()));
        return nullptr;
    }
    // An undefined content type passes the check above, which rejects only definitions of another
    // kind, so Initialize() may still give nothing here. The request is passed by copy because
    // OpenOverlay() needs it afterwards.
    auto* overlay = dynamic_cast<OverlayView*>(Initialize(params));
    if (!overlay) return nullptr;
    overlay->OpenOverlay(std::move(params));
    return overlay;
}

void OverlayManager::Register(const std::string& contentType, NavigationType navigationType) {
    Register(std::make_shared<OverlayParams>(contentType, false, true, true, navigationType));
}

void OverlayManager::Register(std::shared_ptr<OverlayParams> params) {
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return;
    }
    Log.Debug("REGISTER POPUP: " + params->ToString());
    // An entry nothing can open would be lost at the front of the list; refuse it here.
    if (!dynamic_cast<OverlayView*>(FindDefinition(params->ContentType()))) {
        Log.Warning(fmt::format("Can NOT register {0}: Content Definition could NOT be found!", params->ContentType()),
                    "Register");
        return;
    }
    ViewInfo entry = ViewInfo::CreateOpenInfo(params);
    // Only types on the no-duplicate list are limited. If such a type is active or already
    // waiting, the new request is discarded; a type not on the list can wait several times.
    if (_noDuplicateList.Contains(params->ContentType()) &&
        (CompareActiveContentType(params->ContentType()) || ExistsInQueue(params->ContentType()))) {
        Log.Warning("Same content with type " + params->ContentType() + " exists in queue. Discarding...");
        return;
    }
    // Worked out before the entry joins the list, so ShouldOpen() judges the entry that was at the
    // front until now. It gets false here because only the routine asks to be woken by Opening.
    const bool mustWait = IsBlacklisted(params.get()) || !ShouldOpen(false);
    Models::AddToWaitList(_waitStackQueue, std::move(entry), mustWait);
    RestartOpenRoutine(false);
}

// Starts the close only. An animated overlay stays active until its tween ends, and the
// bookkeeping happens in ContentClosed(). With no active overlay, just the base class's part runs.
void OverlayManager::Close() {
    ContentManagerBase::Close();
    if (OverlayView* overlay = ActiveOverlayView()) {
        Log.Debug("Closing Overlay: " + overlay->ContentType);
        overlay->CloseOverlay();
    }
}

void OverlayManager::ContentClosed(bool success) {
    if (OverlayView* overlay = ActiveOverlayView()) {
        // Recorded before the base class handles the close, while the active view is still the
        // overlay that is closing.
        PreviousOverlayView = overlay;
        Log.Debug("Overlay Closed: " + overlay->ContentType);
    }
    ContentManagerBase::ContentClosed(success);
    // The restart is deferred, and the manager may be destroyed before it runs, so the callback
    // holds a Ref and does nothing when the object is gone.
    engine::Ref<OverlayManager> self(this);
    CoroutineController::DoAfterFixedUpdate(
        [self] {
            if (OverlayManager* manager = self.Get()) manager->RestartOpenRoutine(false);
        },
        std::nullopt, true);
}

void OverlayManager::CloseButtonClicked() {
    OverlayView* overlay = ActiveOverlayView();
    if (!overlay) {
        Log.Warning("ActivePopupView is NULL!");
        return;
    }
    // The view checks its button and then calls this manager's Close(), so a click takes the same
    // path whether it starts here or at the view.
    overlay->CloseButtonClicked();
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType) const {
    auto* overlay = dynamic_cast<OverlayView*>(FindDefinition(contentType));
    if (!overlay) Log.Warning(fmt::format("Content type {0} is not defined as an overlay!", contentType), "GetOverlayView");
    return overlay;
}

bool OverlayManager::ExistsInQueue(const std::string& contentType) const {
    return Models::WaitListHolds(_waitStackQueue, contentType);
}

// The active overlay's own entry decides. With A active and an entry A: {B}, B is held back and C
// is not. With no active overlay, or no entry for it, nothing is blacklisted.
bool OverlayManager::IsBlacklistedType(const std::string& contentType) const {
    const OverlayView* active = ActiveOverlayView();
    if (!active) return false;
    ListContainer list;
    if (!_overlayBlackListDictionary.TryGetValue(active->ContentType, list)) return false;
    return list.Contains(contentType);
}

bool OverlayManager::IsBlacklisted(const OverlayParams* params) const {
    return params && IsBlacklistedType(params->ContentType());
}

bool OverlayManager::ShouldOpen(bool shouldRegisterForPanelOpen) {
    const ViewInfo* front = _waitStackQueue.PeekStack();
    const OverlayView* active = ActiveOverlayView();
    // Any waiting overlay is let through while the switch is on; the blacklist only holds the
    // list while it is off.
    return Models::MayOpenFront(ShouldOpenOverlay, front != nullptr, active && IsBlacklistedType(active->ContentType),
                                front != nullptr, front && IsBlacklisted(front->Params.get()), shouldRegisterForPanelOpen,
                                [this] {
                                    // Removing before adding keeps a single subscription however
                                    // often the check runs. The routine is stopped because
                                    // OverlayOnOpened() will start it again.
                                    Opening.Remove(&OverlayManager::OverlayOnOpened, this);
                                    Opening.Add(&OverlayManager::OverlayOnOpened, this);
                                    StopOpenRoutine();
                                });
}

void OverlayManager::OverlayOnOpened(const std::string& /*contentType*/) {
    // One wake-up per subscription: if the list is still held back, the restarted routine
    // subscribes again through ShouldOpen(true).
    Opening.Remove(&OverlayManager::OverlayOnOpened, this);
    RestartOpenRoutine(false);
}

void OverlayManager::RestartOpenRoutine(bool skipAnimations) { _openRoutine.Restart(OpenFromQueue(skipAnimations)); }

engine::Routine OverlayManager::OpenFromQueue(bool skipAnimations) {
    // Runs on the shared host: `self` tells whether this manager still exists after each wait.
    engine::Ref<OverlayManager> self(this);
    for (;;) {
        bool open = false;
        while (!open) {
            if (!self) co_return;
            open = ShouldOpen(true);
            // Yields even when the check has just passed, so an opening comes at least one frame
            // end after its check. Other code can open an overlay or empty the list meanwhile,
            // which is why both are tested again below.
            co_yield engine::EndOfFrame();
            if (!self) co_return;
        }
        if (ActiveView()) co_return;  // its close restarts the routine
        if (!skipAnimations) {
            PanelManager* panels = Nav::Panel();
            // The cast gives null when there is no panel manager, no active panel, or a panel that
            // does not implement the handler; none of these delays the overlay.
            auto* handler = dynamic_cast<Models::IPanelAnimationsHandler*>(panels ? panels->ActivePanelView() : nullptr);
            if (handler && !handler->IsAnimationsFinished()) {
                // A named wait: GCC 12 destroys a capturing lambda twice when it is a temporary of
                // the co_yield expression.
                engine::Wait whileActive = engine::WaitWhile([self] { return self && self->ActiveView() != nullptr; });
                co_yield std::move(whileActive);
                if (!self) co_return;
            }
        }
        // Tested after the waits, since EmptyQueue() may have run during them. Pop() is therefore
        // reached only with an entry in the list.
        if (_waitStackQueue.Empty()) {
            AllOverlaysClosed.Raise();
            co_return;
        }
        // Taken off the list before the attempt, so an entry that fails is not tried again and
        // cannot block those behind it.
        ViewInfo entry = _waitStackQueue.Pop();
        if (Open(entry.Params)) co_return;
        // An entry that could not open is dropped; the rest of the list keeps draining.
        Log.Warning(fmt::format("{0} could not be opened and was dropped from the wait list",
                                entry.Params ? entry.Params->ContentType() : std::string("An entry without a request")),
                    "OpenFromQueue");
    }
}

}  // namespace KestrumNavigation
