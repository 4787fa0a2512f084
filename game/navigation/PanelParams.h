#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/navigation/ContentParams.h"

namespace KestrumNavigation::Models {

// A request for a panel. The game's panel requests derive from it and override Clone.
class PanelParams : public ContentParams {
public:
    // Carried for the screens; nothing in the framework reads it.
    engine::Ref<engine::Image> TransitionImage;

    PanelParams() = default;
    explicit PanelParams(std::string contentType) : ContentParams(std::move(contentType)) {}

    std::shared_ptr<ContentParams> Clone() const override { return std::make_shared<PanelParams>(*this); }
    // A member-wise copy of the concrete kind (through Clone); a kind that forgot to override
    // Clone is reported, since its copy would lose its own members.
    std::shared_ptr<PanelParams> CreateShallowCopy() const;
};

}  // namespace KestrumNavigation::Models
