/*
 * Requests the in-game panel by its content type alone, with no data of its own.
 */
#pragma once

#include <memory>

#include "game/navigation/PanelParams.h"
#include "game/shell/GameContentTypes.h"

namespace Tavrin::Scripts::Views::Panels {

class InGamePanelParams : public KestrumNavigation::Models::PanelParams {
public:
    InGamePanelParams() : PanelParams(Tavrin::Scripts::Models::GameContentTypes::InGamePanel) {}

    // Returns a new object of the concrete type, independent of the one copied.
    std::shared_ptr<KestrumNavigation::Models::ContentParams> Clone() const override {
        return std::make_shared<InGamePanelParams>(*this);
    }
};

}  // namespace Tavrin::Scripts::Views::Panels
