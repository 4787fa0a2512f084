#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/navigation/ContentParams.h"

namespace KestrumNavigation::Models {

// Base of every screen the navigation managers show: a component on the screen's root object,
// named by a content type. Screens never open themselves; their manager calls these operations.
class ContentBase : public engine::Component {
public:
    // Scene-set, and overwritten with the request's content type on every open or update.
    std::string ContentType;
    // Scene-set clip names; the framework plays neither.
    std::string OpeningAudioClip;
    std::string ClosingAudioClip;
    // Copied from the request on open or update.
    std::function<void(bool)> CloseCallback;
    std::function<void()> OpenCallback;

    engine::Event<> Opened;
    engine::Event<bool> Closed;
    engine::Event<> Opening;
    engine::Event<> Closing;

    // Left to derived screens; its value at close time is what Closed and CloseCallback receive.
    bool IsSuccess = false;

    // The request the screen was last opened or updated with.
    const std::shared_ptr<ContentParams>& Params() const { return _params; }

    // The plain open: take over the request, activate, raise Opening. Named apart from the
    // kinds' Open(PanelParams/PopupParams/OverlayParams), which would hide it, and which a call
    // with a derived request would find ambiguous against it.
    virtual void OpenContent(std::shared_ptr<ContentParams> params);
    virtual void UpdateContent(std::shared_ptr<ContentParams> params);
    // Raise Closing, then deactivate.
    virtual void Close();
    // The screen's report that its opening has finished; overrides call the base.
    virtual void OnOpened();
    // The screen's report that its closing has finished.
    virtual void OnClosed();

    void Initialize(std::shared_ptr<ContentParams> params);
    void InternalActivateContent();
    bool UpdateView(std::shared_ptr<ContentParams> params);
    void OnOpening();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("ContentType", ContentType);
        ar.Field("OpeningAudioClip", OpeningAudioClip);
        ar.Field("ClosingAudioClip", ClosingAudioClip);
    }

protected:
    ContentBase() = default;

private:
    // False (with a warning) for a missing request.
    bool TakeRequest(std::shared_ptr<ContentParams> params, const char* what);

    std::shared_ptr<ContentParams> _params;
};

}  // namespace KestrumNavigation::Models
