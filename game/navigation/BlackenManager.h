#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

namespace KestrumNavigation {

class PopupManager;
class OverlayManager;

// Keeps one full-screen dimming background behind the popup or overlay being shown, following the
// popup and overlay managers' events, and lifts chosen objects above it while chosen screens show.
class BlackenManager : public engine::Component {
public:
    struct NonBlockedObjectInfo {
        engine::Ref<engine::Object> Object;
        // Recorded at creation; not stored with the scene.
        engine::Ref<engine::Object> OriginalParent;
        // Popup and overlay content types for which the object is lifted.
        std::vector<std::string> ContentTypes;

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("Object", Object);
            ar.Field("ContentTypes", ContentTypes);
        }
    };

    // The content types being activated; an empty one stands for the active screen's.
    struct ViewState {
        std::string Popup;
        std::string Overlay;
    };

    void OnCreate() override;
    void OnDestroyed() override;

    void SetBackgroundImageAlpha(float alpha);
    void HandleElementElevation(const ViewState& state);

    void PopupOnOpening(const std::string& contentType);
    void PopupOnClosed(const std::string& contentType);
    void PopupOnAllPopupsClosed();
    void OverlayOnOpening(const std::string& contentType);
    void OverlayOnClosed(const std::string& contentType);

    // Scene data, for screens built in code (set before the component is created).
    void Setup(engine::Object* popupRoot, engine::Object* overlayRoot, engine::Object* background,
               engine::RawImage* backgroundImage, std::vector<NonBlockedObjectInfo> nonBlocked = {});
    float InitialAlphaValue() const { return _initialAlphaValue; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_popupRoot", _popupRoot);
        ar.Field("_overlayRoot", _overlayRoot);
        ar.Field("_backgroundObject", _backgroundObject);
        ar.Field("_backgroundObjectImage", _backgroundObjectImage);
        ar.Field("_nonBlockedObjects", _nonBlockedObjects);
    }

private:
    // Under the root as its first child, keeping the world position, so it draws behind the
    // screens that share the root.
    void PlaceUnder(const engine::Ref<engine::Object>& root);
    void Show();
    void Hide();
    bool PopupActive() const;
    bool OverlayActive() const;

    engine::Ref<engine::Object> _popupRoot;
    engine::Ref<engine::Object> _overlayRoot;
    engine::Ref<engine::Object> _backgroundObject;
    engine::Ref<engine::RawImage> _backgroundObjectImage;
    std::vector<NonBlockedObjectInfo> _nonBlockedObjects;
    float _initialAlphaValue = 1.0f;
    // The managers subscribed to, so the same ones are unsubscribed.
    engine::Ref<KestrumNavigation::PopupManager> _popups;
    engine::Ref<KestrumNavigation::OverlayManager> _overlays;
};

}  // namespace KestrumNavigation
