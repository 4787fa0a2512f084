/*
 * Handles a screen's requests and its open and close signals. Opening takes over the request's
 * callbacks and content type, then activates the object and raises Opening, while Close raises
 * Closing and deactivates it. OnOpened and OnClosed are separate reports that raise their event
 * first and run the request's callback second.
 */
#include "game/navigation/ContentBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace KestrumNavigation::Models {

bool ContentBase::TakeRequest(std::shared_ptr<ContentParams> params, const char* what) {
    if (!params) {
        engine::Log::Warning(fmt::format("{0}: {1} without a request; ignored", ToString(), what));
        return false;
    }
    OpenCallback = params->OpenCallback();
    CloseCallback = params->CloseCallback();
    ContentType = params->ContentType();
    // Moved last, because the lines above still read from params.
    _params = std::move(params);
    return true;
}

void ContentBase::OpenContent(std::shared_ptr<ContentParams> params) {
    if (TakeRequest(std::move(params), "Open")) InternalActivateContent();
}

void ContentBase::Initialize(std::shared_ptr<ContentParams> params) { TakeRequest(std::move(params), "Initialize"); }

void ContentBase::UpdateContent(std::shared_ptr<ContentParams> params) {
    TakeRequest(std::move(params), "UpdateContent");
}

bool ContentBase::UpdateView(std::shared_ptr<ContentParams> params) {
    UpdateContent(std::move(params));
    return true;
}

void ContentBase::InternalActivateContent() {
    GetObject().SetActive(true);
    Opening.Raise();
}

void ContentBase::OnOpening() { Opening.Raise(); }

void ContentBase::Close() {
    Closing.Raise();
    GetObject().SetActive(false);
}

void ContentBase::OnOpened() {
    Opened.Raise();
    // Called through a copy, since a callback that reopens the screen overwrites OpenCallback
    // while it is running.
    if (auto callback = OpenCallback) callback();
}

void ContentBase::OnClosed() {
    // A copy: the callback may reopen the screen, which replaces the member.
    const bool success = IsSuccess;
    Closed.Raise(success);
    // Runs after the event, so the manager's ContentClosed has already dropped this screen as
    // active; a screen opened by the callback is then not cleared by it.
    if (auto callback = CloseCallback) callback(success);
}

}  // namespace KestrumNavigation::Models
