/*
 * Queues popup requests and opens them one after another. Register and the public Restore add an
 * entry to _waitStackQueue and restart the OpenFromQueue routine, which waits for ShouldOpen, then
 * pops the front entry and opens or restores it. When a panel stands in the way, the manager hooks
 * an event of the panel manager or of that panel, the routine ends, and the handler starts it
 * anew. ContentClosed starts it again after each close. The public Open skips the list but has the
 * same rule of one active popup.
 */
#include "game/navigation/PopupManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Canvas.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"

namespace KestrumNavigation {

using KestrumCoroutine::CoroutineController;
using Models::NavigationType;
using Models::PopupParams;
using Models::PopupView;

PopupManager::ViewInfo PopupManager::ViewInfo::CreateOpenInfo(std::shared_ptr<PopupParams> params) {
    ViewInfo info;
    info.Params = std::move(params);
    return info;
}

PopupManager::ViewInfo PopupManager::ViewInfo::CreateRestoreInfo(const PopupManager& manager, const std::string& contentType,
                                                                 std::any restoreArgs) {
    ViewInfo info;
    // Params stays null when the type has no popup or the popup's stored request is not a
    // PopupParams; the public Restore then returns false before anything is queued.
    if (auto* popup = dynamic_cast<PopupView*>(manager.FindDefinition(contentType)))
        info.Params = std::dynamic_pointer_cast<PopupParams>(popup->Params());
    info.Restore = true;
    info.RestoreArgs = std::move(restoreArgs);
    return info;
}

PopupView* PopupManager::ActivePopupView() const { return dynamic_cast<PopupView*>(ActiveView()); }

void PopupManager::OnCreate() { _waitStackQueue.Clear(); }

void PopupManager::OnFirstFrame() {
    ContentManagerBase::OnFirstFrame();
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        // CurrentOrder() adds 5 to this, so a canvas at order 10 puts popups at 15. Until this has
        // run, _parentOrder is 0 and popups get 5.
        _parentOrder = canvas->SortingOrder();
    } else {
        Log.Warning("No canvas on the popup manager's object; popups sort from order 0");
        _parentOrder = 0;
    }
}

void PopupManager::Register(const std::string& contentType, NavigationType navigationType) {
    Register(std::make_shared<PopupParams>(contentType, navigationType, false));
}

// Each refusal returns before the event and the queue are touched, so a refused request raises no
// IncomingPopupScreen and leaves the routine as it was.
void PopupManager::Register(std::shared_ptr<PopupParams> params) {
    if (!params) {
        Log.Warning("Content Params could NOT be found!", "Register");
        return;
    }
    Log.Debug("REGISTER POPUP: " + params->ToString());
    // An entry nothing can open would be lost at the front of the list; refuse it here.
    if (!dynamic_cast<PopupView*>(FindDefinition(params->ContentType()))) {
        Log.Warning(fmt::format("Can NOT register {0}: Content Definition could NOT be found!", params->ContentType()),
                    "Register");
        return;
    }
    // Copies the pointer instead of moving it, because params is still read below.
    ViewInfo entry = ViewInfo::CreateOpenInfo(params);
    if (IsDuplicate(params->ContentType())) {
        Log.Warning("Same content with type " + params->ContentType() + " exists in queue. Discarding...");
        return;
    }
    IncomingPopupScreen.Raise();
    // Worked out before the entry is added: ShouldOpen looks at the entries already waiting, not
    // at the new one, so the new request needs its own blacklist test first.
    const bool mustWait = IsBlacklisted(params.get()) || !ShouldOpen(false);
    Models::AddToWaitList(_waitStackQueue, std::move(entry), mustWait);
    RestartOpenRoutine(false);
}

bool PopupManager::Restore(const std::string& contentType, std::any restoreArgs) {
    if (!dynamic_cast<PopupView*>(FindDefinition(contentType))) {
        Log.Warning(fmt::format("Can NOT restore {0}: Content Definition could NOT be found!", contentType), "Restore");
        return false;
    }
    ViewInfo entry = ViewInfo::CreateRestoreInfo(*this, contentType, std::move(restoreArgs));
    if (!entry.Params) {
        Log.Warning("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!");
        return false;
    }
    Log.Debug("REGISTER POPUP FOR RESTORE: " + entry.Params->ToString());
    IncomingPopupScreen.Raise();
    // Pushed directly, so a restore passes neither the duplicate test nor the wait decision made
    // in Register. The blacklist still applies once the routine finds the entry at the front.
    _waitStackQueue.Push(std::move(entry));
    RestartOpenRoutine(false);
    return true;
}

PopupView* PopupManager::Open(const std::string& contentType, NavigationType navigationType) {
    return Open(std::make_shared<PopupParams>(contentType, navigationType, false));
}

PopupView* PopupManager::Open(std::shared_ptr<PopupParams> params) {
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    // Replacing the active popup would leave it shown and hooked with nothing to close it.
    if (const Models::ContentBase* active = ActiveView()) {
        Log.Warning(fmt::format("Can NOT open {0} popup because {1} is ALREADY active!", params->ContentType(),
                                active->ContentType));
        return nullptr;
    }
    // Turns away a screen of another kind before Initialize sees the request. A type with no
    // definition at all passes this test and is left to Initialize, whose null result ends the
    // open below.
    if (Models::ContentBase* defined = FindDefinition(params->ContentType()); defined && !dynamic_cast<PopupView*>(defined)) {
        Log.Warning(fmt::format("Content type {0} is not defined as a popup!", params->ContentType()));
        return nullptr;
    }
    auto* popup = dynamic_cast<PopupView*>(Initialize(params));
    if (!popup) return nullptr;
    // Has to come before the next line, which moves params away, and before OpenPopup, so that the
    // popup's opening code can read its order.
    params->SetSortingOrder(CurrentOrder());
    return popup->OpenPopup(std::move(params)) ? popup : nullptr;
}

bool PopupManager::Restore(const ViewInfo& entry) {
    if (!entry.Params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return false;
    }
    if (const Models::ContentBase* active = ActiveView()) {
        Log.Warning(fmt::format("Can NOT restore {0} popup because {1} is ALREADY active!", entry.Params->ContentType(),
                                active->ContentType));
        return false;
    }
    if (!dynamic_cast<PopupView*>(FindDefinition(entry.Params->ContentType()))) {
        ContentManagerBase::Log.Warning("Content Definition could NOT be found!");
        return false;
    }
    auto* popup = dynamic_cast<PopupView*>(Initialize(entry.Params));
    if (!popup) return false;
    // The entry is const, but the request behind its pointer is not, so the order can still be
    // written into it. RestorePopup receives only the restore arguments.
    entry.Params->SetSortingOrder(CurrentOrder());
    return popup->RestorePopup(entry.RestoreArgs);
}

void PopupManager::Close() {
    Log.Debug("Closing...");
    ContentManagerBase::Close();
    if (PopupView* popup = ActivePopupView()) {
        Log.Warning("Closing active view...", "Close");
        // In PopupView this only starts the scale-out, and OnClosed() follows when the scaling
        // ends, so the popup is normally still visible when Close() returns.
        popup->ClosePopup();
    }
}

void PopupManager::CloseNow() {
    Log.Debug("Closing Now!");
    ContentManagerBase::Close();
    if (PopupView* popup = ActivePopupView()) {
        Log.Warning("Closing active view Now!", "Close");
        // In PopupView this runs through to OnClosed() before it returns, without the scale-out
        // that Close() starts.
        popup->ClosePopupNow();
    }
}

void PopupManager::Close(const std::string& contentType) {
    // With no active view the call still goes to Close(), so the base class close runs. With
    // "Shop" active, Close("Gift") only logs a warning and Shop stays open.
    if (!ActiveView() || CompareActiveContentType(contentType)) Close();
    else Log.Warning("Popup is NOT active: " + contentType);
}

void PopupManager::CloseNow(const std::string& contentType) {
    if (!ActiveView() || CompareActiveContentType(contentType)) CloseNow();
    else Log.Warning("Popup is NOT active: " + contentType);
}

void PopupManager::CloseButtonClicked() {
    PopupView* popup = ActivePopupView();
    if (!popup) {
        Log.Warning("ActivePopupView is NULL!");
        return;
    }
    // PopupView answers by calling Close() on the popup manager, and only while its button exists
    // and is active.
    popup->CloseButtonClicked();
}

void PopupManager::ContentClosed(bool success) {
    ContentManagerBase::ContentClosed(success);
    // The restart runs later, after a fixed update, when the manager may already be destroyed. The
    // Ref lets the callback notice that, where a captured this would dangle.
    engine::Ref<PopupManager> self(this);
    CoroutineController::DoAfterFixedUpdate(
        [self] {
            if (PopupManager* manager = self.Get()) manager->RestartOpenRoutine(false);
        },
        std::nullopt, true);
}

PopupView* PopupManager::GetPopupView(const std::string& contentType) const {
    auto* popup = dynamic_cast<PopupView*>(FindDefinition(contentType));
    if (!popup) Log.Warning(fmt::format("Content type {0} is not defined as a popup!", contentType), "GetPopupView");
    return popup;
}

bool PopupManager::ExistsInQueue(const std::string& contentType) const {
    return Models::WaitListHolds(_waitStackQueue, contentType);
}

bool PopupManager::IsDuplicate(const std::string& contentType) const {
    // Only listed types can count as duplicates. If "Gift" is listed, a second request is refused
    // while Gift is active or waiting; if it is not, both requests wait.
    if (!_noDuplicateList.Contains(contentType)) return false;
    return CompareActiveContentType(contentType) || ExistsInQueue(contentType);
}

// Blacklists are kept per panel, under the active panel's content type. If the list for "Battle"
// holds "Gift", Gift is held back only while Battle is active. Without an active panel, or without
// a list for it, nothing is blacklisted.
bool PopupManager::IsBlacklistedType(const std::string& contentType) const {
    PanelManager* panels = Nav::Panel();
    const Models::PanelView* panel = panels ? panels->ActivePanelView() : nullptr;
    if (!panel) return false;
    ListContainer list;
    if (!_panelBlackListDictionary.TryGetValue(panel->ContentType, list)) return false;
    return list.Contains(contentType);
}

bool PopupManager::IsBlacklisted(const PopupParams* params) const {
    return params && IsBlacklistedType(params->ContentType());
}

// Gathers the facts and leaves the decision to MayOpenFront. With an empty list front and
// frontParams are both null, so the force flag reads false and IsBlacklisted(nullptr) is false as
// well.
bool PopupManager::ShouldOpen(bool shouldRegisterForPanelOpen) {
    const ViewInfo* front = _waitStackQueue.PeekStack();
    const PopupParams* frontParams = front ? front->Params.get() : nullptr;
    const PopupView* active = ActivePopupView();
    return Models::MayOpenFront(ShouldOpenPopup, frontParams && frontParams->ForceShow,
                                active && IsBlacklistedType(active->ContentType), front != nullptr,
                                IsBlacklisted(frontParams), shouldRegisterForPanelOpen, [this] { HoldUntilPanelOpens(); });
}

void PopupManager::HoldUntilPanelOpens() {
    if (PanelManager* panels = Nav::Panel()) {
        // Removing first keeps a single subscription however often a wait begins; otherwise one
        // panel opening would run the handler several times.
        panels->Opening.Remove(&PopupManager::PanelOnOpened, this);
        panels->Opening.Add(&PopupManager::PanelOnOpened, this);
    } else {
        Log.Warning("No panel manager to wait for; the wait list waits for the next registration or close", "ShouldOpen");
    }
    // Ends the per-frame testing in OpenFromQueue; PanelOnOpened starts it again.
    StopOpenRoutine();
}

void PopupManager::PanelOnOpened(const std::string& /*contentType*/) {
    // The hook serves one panel opening. If the front entry is still held back, the restarted
    // routine hooks itself again through ShouldOpen.
    if (PanelManager* panels = Nav::Panel()) panels->Opening.Remove(&PopupManager::PanelOnOpened, this);
    RestartOpenRoutine(false);
}

void PopupManager::OnAllPanelAnimationsFinished(bool /*finished*/) {
    // Unhooked from the panel that raised it, even when another panel is active by now.
    if (auto* handler = dynamic_cast<Models::IPanelAnimationsHandler*>(_animationsHandler.Get()))
        handler->AllAnimationsFinished.Remove(&PopupManager::OnAllPanelAnimationsFinished, this);
    _animationsHandler.Reset();
    // Passing true skips the animation test that ended the last run, so this run goes on even if
    // another panel is animating by now.
    RestartOpenRoutine(true);
}

void PopupManager::RestartOpenRoutine(bool skipAnimations) { _openRoutine.Restart(OpenFromQueue(skipAnimations)); }

engine::Routine PopupManager::OpenFromQueue(bool skipAnimations) {
    // Runs on the shared host: `self` tells whether this manager still exists after each wait.
    engine::Ref<PopupManager> self(this);
    for (;;) {
        bool open = false;
        while (!open) {
            if (!self) co_return;
            open = ShouldOpen(true);
            // The wait follows the test, so one end of frame passes even after a yes. A direct
            // Open can show a popup in that time, which is why ActiveView() is checked after the
            // loop.
            co_yield engine::EndOfFrame();
            if (!self) co_return;
        }
        if (ActiveView()) co_return;  // its close restarts the routine
        if (!skipAnimations) {
            PanelManager* panels = Nav::Panel();
            Models::PanelView* panel = panels ? panels->ActivePanelView() : nullptr;
            // The cast of a null panel gives null, so having no panel, or one without this
            // interface, means there is nothing to wait for.
            auto* handler = dynamic_cast<Models::IPanelAnimationsHandler*>(panel);
            if (handler && !handler->IsAnimationsFinished()) {
                // _animationsHandler is the only record of where the last hook was made, so that
                // hook is taken back before the field is overwritten.
                if (auto* previous = dynamic_cast<Models::IPanelAnimationsHandler*>(_animationsHandler.Get()))
                    previous->AllAnimationsFinished.Remove(&PopupManager::OnAllPanelAnimationsFinished, this);
                _animationsHandler = engine::Ref<engine::Component>(panel);
                handler->AllAnimationsFinished.Add(&PopupManager::OnAllPanelAnimationsFinished, this);
                co_return;
            }
        }
        // Tested after the waits, because EmptyQueue() may have cleared the list meanwhile and Pop
        // needs an entry.
        if (_waitStackQueue.Empty()) {
            AllPopupsClosed.Raise();
            co_return;
        }
        // Taken off the list before it opens, so an entry that fails cannot block the front. With
        // two failing entries the loop logs two warnings, then finds the list empty and raises
        // AllPopupsClosed.
        ViewInfo entry = _waitStackQueue.Pop();
        const bool opened = entry.Restore ? Restore(entry) : Open(entry.Params) != nullptr;
        // Success ends the routine; ContentClosed starts it again for the next entry.
        if (opened) co_return;
        // An entry that could not open is dropped; the rest of the list keeps draining.
        Log.Warning(fmt::format("{0} could not be opened and was dropped from the wait list",
                                entry.Params ? entry.Params->ContentType() : std::string("An entry without a request")),
                    "OpenFromQueue");
    }
}

}  // namespace KestrumNavigation
