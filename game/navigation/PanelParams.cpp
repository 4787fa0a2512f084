/*
 * Copies a panel request through the virtual Clone and warns when the copy has another concrete
 * type.
 */
#include "game/navigation/PanelParams.h"

#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace KestrumNavigation::Models {

std::shared_ptr<PanelParams> PanelParams::CreateShallowCopy() const {
    std::shared_ptr<ContentParams> copy = Clone();
    if (!copy || typeid(*copy) != typeid(*this))
        engine::Log::Warning(fmt::format("PanelParams: {0} does not override Clone; its copy is a {1}", ToString(),
                                         copy ? copy->ToString() : std::string("null")));
    auto panel = std::dynamic_pointer_cast<PanelParams>(copy);
    // When Clone gives null or something that is no panel request, a plain PanelParams copy stands
    // in, so the result is never null.
    return panel ? panel : std::make_shared<PanelParams>(*this);
}

}  // namespace KestrumNavigation::Models
