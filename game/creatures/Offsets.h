#pragma once

namespace Tavrin::Game::Scripts::Abstract {

// The room a creature needs in the queue in front of and behind itself, and how far to the side
// the whole queue moves while it is in it (world units).
struct Offsets {
    float frontOffset = 0;
    float backOffset = 0;
    float sideOffset = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("frontOffset", frontOffset);
        ar.Field("backOffset", backOffset);
        ar.Field("sideOffset", sideOffset);
    }
};

}  // namespace Tavrin::Game::Scripts::Abstract
