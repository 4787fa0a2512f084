#pragma once

#include <fmt/format.h>

namespace Tavrin::Game::Scripts {

// The damage one Catchorb level needs before the next.
struct LevelableCatchorb {
    float damageRequiredToLevel = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("damageRequiredToLevel", damageRequiredToLevel);
        // The progress toward the next level divides by it.
        if (ar.Reading() && !(damageRequiredToLevel > 0))
            ar.Fail(fmt::format("damageRequiredToLevel: must be greater than 0, got {0}", damageRequiredToLevel));
    }
};

}  // namespace Tavrin::Game::Scripts
