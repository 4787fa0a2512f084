/*
 * Moves a single dimming background between the popup root and the overlay root as the two
 * managers report openings and closings. Overlays take priority: a popup opening beneath one does
 * not move the background, which goes back to the popup root if a popup is still active when the
 * overlay closes. Openings and single closings also rerun the elevation pass, which reparents
 * chosen objects onto the background or back to their own parents. That relies on OnCreate having
 * recorded the starting alpha and parents before the first event arrives.
 */
#include "game/navigation/BlackenManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PopupManager.h"

namespace KestrumNavigation {

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// True for an empty string too, as all_of holds over an empty range. The unsigned char parameter
// matters because isspace is undefined for negative char values.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

// OnCreate reads the image's alpha and the objects' parents from these fields, so they have to be
// in place before it runs.
void BlackenManager::Setup(engine::Object* popupRoot, engine::Object* overlayRoot, engine::Object* background,
                           engine::RawImage* backgroundImage, std::vector<NonBlockedObjectInfo> nonBlocked) {
    _popupRoot = popupRoot;
    _overlayRoot = overlayRoot;
    _backgroundObject = background;
    _backgroundObjectImage = backgroundImage;
    _nonBlockedObjects = std::move(nonBlocked);
}

void BlackenManager::OnCreate() {
    // Recorded before subscribing, because the first event may already move an object away from
    // the parent it must return to.
    for (auto& info : _nonBlockedObjects)
        if (engine::Object* o = info.Object.Get()) info.OriginalParent = o->GetTransform().ParentObject();
    if (engine::RawImage* image = _backgroundObjectImage.Get()) _initialAlphaValue = image->GetColor().a;
    else engine::Log::Warning(ToString() + ": no _backgroundObjectImage; the dimming is left alone");
    if (!_backgroundObject) engine::Log::Warning(ToString() + ": no _backgroundObject; nothing is dimmed");

    // Missing managers leave that half unfollowed, with a warning, rather than failing the scene.
    if (OverlayManager* overlays = Nav::Overlay()) {
        _overlays = overlays;
        overlays->Opening.Add(&BlackenManager::OverlayOnOpening, this);
        overlays->Closed.Add(&BlackenManager::OverlayOnClosed, this);
    } else {
        engine::Log::Warning(ToString() + ": no OverlayManager in the scene; overlays are not followed");
    }
    if (PopupManager* popups = Nav::Popup()) {
        _popups = popups;
        popups->Opening.Add(&BlackenManager::PopupOnOpening, this);
        popups->Closed.Add(&BlackenManager::PopupOnClosed, this);
        popups->AllPopupsClosed.Add(&BlackenManager::PopupOnAllPopupsClosed, this);
    } else {
        engine::Log::Warning(ToString() + ": no PopupManager in the scene; popups are not followed");
    }
}

void BlackenManager::OnDestroyed() {
    // Uses the stored references and not Nav, which might by now give another manager or none; one
    // that has been destroyed is skipped.
    if (OverlayManager* overlays = _overlays.Get()) {
        overlays->Opening.Remove(&BlackenManager::OverlayOnOpening, this);
        overlays->Closed.Remove(&BlackenManager::OverlayOnClosed, this);
    }
    if (PopupManager* popups = _popups.Get()) {
        popups->Opening.Remove(&BlackenManager::PopupOnOpening, this);
        popups->Closed.Remove(&BlackenManager::PopupOnClosed, this);
        popups->AllPopupsClosed.Remove(&BlackenManager::PopupOnAllPopupsClosed, this);
    }
}

bool BlackenManager::PopupActive() const {
    const PopupManager* popups = _popups.Get();
    return popups && popups->ActivePopupView();
}

bool BlackenManager::OverlayActive() const {
    const OverlayManager* overlays = _overlays.Get();
    return overlays && overlays->ActiveOverlayView();
}

void BlackenManager::SetBackgroundImageAlpha(float alpha) {
    engine::RawImage* image = _backgroundObjectImage.Get();
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

void BlackenManager::PlaceUnder(const engine::Ref<engine::Object>& root) {
    engine::Object* background = _backgroundObject.Get();
    engine::Object* parent = root.Get();
    if (!background) return;
    if (!parent) {
        engine::Log::Warning(ToString() + ": the background's root is missing; it stays where it is");
        return;
    }
    background->GetTransform().SetParent(parent, true);
    // Sibling order counts within the current parent, so this has to follow SetParent.
    background->GetTransform().SetAsFirstSibling();
}

void BlackenManager::Show() {
    if (engine::Object* background = _backgroundObject.Get(); background && !background->ActiveSelf())
        background->SetActive(true);
}

void BlackenManager::Hide() {
    if (engine::Object* background = _backgroundObject.Get()) background->SetActive(false);
}

void BlackenManager::PopupOnOpening(const std::string& contentType) {
    const PopupManager* popups = _popups.Get();
    const bool transparent = popups && Holds(popups->PopupsWithTransparentBackground(), contentType);
    // Set on each popup opening, so one popup's transparency does not carry over to the next: with
    // a starting alpha of 0.6, a listed popup gives 0 and an unlisted one after it gives 0.6
    // again.
    SetBackgroundImageAlpha(transparent ? 0.0f : _initialAlphaValue);
    if (engine::RawImage* image = _backgroundObjectImage.Get())
        image->SetRaycastTarget(!(popups && Holds(popups->PopupsWithNoRaycastingBackground(), contentType)));
    // The opening type is passed in because ContentManagerBase::Initialize raises Opening before
    // it makes the new screen active; asking the manager here could still give the previous popup.
    HandleElementElevation(ViewState{contentType, {}});
    if (OverlayActive()) return;  // the background stays with the overlay
    Show();
    PlaceUnder(_popupRoot);
}

void BlackenManager::OverlayOnOpening(const std::string& contentType) {
    Show();
    HandleElementElevation(ViewState{{}, contentType});
    PlaceUnder(_overlayRoot);
}

void BlackenManager::OverlayOnClosed(const std::string& /*contentType*/) {
    HandleElementElevation(ViewState{});
    // ContentManagerBase clears its active view before raising Closed, so the closing overlay no
    // longer counts here. A popup still open beneath it takes the background back.
    if (!PopupActive()) Hide();
    else PlaceUnder(_popupRoot);
}

// The background stays up here, since another popup may follow or remain; hiding waits for
// AllPopupsClosed. The empty state makes the elevation pass look at whatever is active now.
void BlackenManager::PopupOnClosed(const std::string& /*contentType*/) { HandleElementElevation(ViewState{}); }

void BlackenManager::PopupOnAllPopupsClosed() {
    if (!OverlayActive()) Hide();
}

// Fills a blank popup or overlay type from the matching manager's active screen, then decides from
// both types where the listed objects belong. A type stays empty when its manager is missing or
// shows nothing.
void BlackenManager::HandleElementElevation(const ViewState& state) {
    std::string popupType = state.Popup;
    if (Blank(popupType)) {
        const PopupManager* popups = _popups.Get();
        const Models::PopupView* active = popups ? popups->ActivePopupView() : nullptr;
        popupType = active ? active->ContentType : std::string();
    }
    std::string overlayType = state.Overlay;
    if (Blank(overlayType)) {
        const OverlayManager* overlays = _overlays.Get();
        const Models::OverlayView* active = overlays ? overlays->ActiveOverlayView() : nullptr;
        overlayType = active ? active->ContentType : std::string();
    }
    engine::Object* background = _backgroundObject.Get();
    for (NonBlockedObjectInfo& info : _nonBlockedObjects) {
        engine::Object* o = info.Object.Get();
        if (!o) continue;
        // An overlay outranks the popup beneath it. An object listing only "Shop" is lifted while
        // popup "Shop" shows alone, but not once overlay "LoadingOverlay" covers that popup; it
        // would have to list "LoadingOverlay" as well.
        const bool lift = (Blank(overlayType) && Holds(info.ContentTypes, popupType)) || Holds(info.ContentTypes, overlayType);
        if (lift) {
            // As a child of the background, the object also travels with it when PlaceUnder
            // changes roots.
            if (background) o->GetTransform().SetParent(background, true);
            return;
        }
        engine::Object* original = info.OriginalParent.Get();
        o->GetTransform().SetParent(original, true);
        if (original) o->GetTransform().SetAsFirstSibling();
    }
}

}  // namespace KestrumNavigation
