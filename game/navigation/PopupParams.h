#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "game/navigation/ContentParams.h"
#include "game/navigation/NavigationType.h"

namespace KestrumNavigation::Models {

// A request for a popup. Two requests are equal when they are the same object or name the same
// content type.
class PopupParams : public ContentParams {
public:
    // A front entry with this flag passes the popup manager's blacklist tests.
    bool ForceShow = false;

    PopupParams() = default;
    // The background flag is accepted for the screens' sake and not stored.
    PopupParams(std::string contentType, Models::NavigationType navigationType, bool forceShow = false,
                bool hasBackground = true);

    Models::NavigationType NavigationType() const { return _navigationType; }
    void SetNavigationType(Models::NavigationType type) { _navigationType = type; }
    // Set by the popup manager when the popup opens.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    std::shared_ptr<ContentParams> Clone() const override { return std::make_shared<PopupParams>(*this); }

    bool Equals(const PopupParams* other) const;
    // Against any request: also needs both to be of the same concrete class.
    bool Equals(const ContentParams* other) const;
    friend bool operator==(const PopupParams& a, const PopupParams& b) { return a.Equals(&b); }
    std::size_t Hash() const { return std::hash<std::string>()(ContentType()); }

private:
    Models::NavigationType _navigationType = Models::NavigationType::Queue;
    int _sortingOrder = 0;
};

}  // namespace KestrumNavigation::Models

template <>
struct std::hash<KestrumNavigation::Models::PopupParams> {
    std::size_t operator()(const KestrumNavigation::Models::PopupParams& p) const noexcept { return p.Hash(); }
};
