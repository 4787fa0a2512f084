/*
 * Defines the request that travels with an overlay: the manager's wait list holds it, and the view
 * keeps the same object from its opening to its close.
 */
#pragma once

#include <memory>
#include <string>

#include "game/navigation/ContentParams.h"
#include "game/navigation/NavigationType.h"

namespace KestrumNavigation::Models {

// A request for an overlay. Only AnimationEnabled changes what the framework does; the other two
// flags are carried for the screens.
class OverlayParams : public ContentParams {
public:
    bool IgnoreCloseButton = false;
    bool ShowBackgroundImage = true;
    // Read when the overlay opens and again when it closes, so a change made in between affects
    // the close.
    bool AnimationEnabled = true;

    OverlayParams() = default;
    explicit OverlayParams(std::string contentType, bool ignoreCloseButton = false, bool showBackgroundImage = true,
                           bool animationEnabled = true,
                           Models::NavigationType navigationType = Models::NavigationType::Queue)
        : ContentParams(std::move(contentType)),
          IgnoreCloseButton(ignoreCloseButton),
          ShowBackgroundImage(showBackgroundImage),
          AnimationEnabled(animationEnabled),
          _navigationType(navigationType) {}

    // This method hides the enum of the same name inside the class, hence the Models:: prefix on
    // the type.
    Models::NavigationType NavigationType() const { return _navigationType; }
    void SetNavigationType(Models::NavigationType type) { _navigationType = type; }

    // A class derived from this one must override it again, or its copies lose the derived part.
    std::shared_ptr<ContentParams> Clone() const override { return std::make_shared<OverlayParams>(*this); }

private:
    Models::NavigationType _navigationType = Models::NavigationType::Queue;
};

}  // namespace KestrumNavigation::Models
