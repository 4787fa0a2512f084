#pragma once

#include <functional>
#include <memory>
#include <string>

namespace KestrumNavigation::Models {

// A request to open or update a screen. Requests are shared: the manager, the screen and the
// wait list all refer to the same object, so what the manager writes into it the screen sees.
class ContentParams {
public:
    ContentParams() = default;
    explicit ContentParams(std::string contentType) : _contentType(std::move(contentType)) {}
    ContentParams(const ContentParams&) = default;
    ContentParams& operator=(const ContentParams&) = default;
    virtual ~ContentParams() = default;

    const std::string& ContentType() const { return _contentType; }
    void SetContentType(std::string contentType) { _contentType = std::move(contentType); }
    const std::function<void(bool)>& CloseCallback() const { return _closeCallback; }
    void SetCloseCallback(std::function<void(bool)> callback) { _closeCallback = std::move(callback); }
    const std::function<void()>& OpenCallback() const { return _openCallback; }
    void SetOpenCallback(std::function<void()> callback) { _openCallback = std::move(callback); }

    // A member-wise copy of the concrete kind. Every kind of request overrides it, so a copy
    // made through a base pointer is still a GameOverPanelParams, say.
    virtual std::shared_ptr<ContentParams> Clone() const { return std::make_shared<ContentParams>(*this); }

    // The concrete class's name with namespace ("KestrumNavigation.Models.PopupParams").
    std::string ToString() const;

private:
    std::string _contentType;
    std::function<void(bool)> _closeCallback;
    std::function<void()> _openCallback;
};

}  // namespace KestrumNavigation::Models
