#pragma once

#include "engine/core/Event.h"

namespace KestrumNavigation::Models {

// Implemented by a panel view that holds popups and overlays back while it animates.
class IPanelAnimationsHandler {
public:
    virtual ~IPanelAnimationsHandler() = default;
    engine::Event<bool> AllAnimationsFinished;
    virtual bool IsAnimationsFinished() const = 0;
};

}  // namespace KestrumNavigation::Models
