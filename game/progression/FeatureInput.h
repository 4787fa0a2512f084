#pragma once

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace progression_detail {

// Feature values come from scene data and gates; one NaN or infinity would stick for the whole
// run, so such inputs are refused with a warning and the value is left as it was.
inline bool AcceptFeatureInput(float value, std::string_view what) {
    if (std::isfinite(value)) return true;
    engine::Log::Warning(fmt::format("{0}: ignoring a value that is not a finite number ({1})", what, value));
    return false;
}

}  // namespace progression_detail
