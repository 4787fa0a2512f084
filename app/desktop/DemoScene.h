#pragma once

namespace engine {
class World;
}

namespace app {

// A small scene that uses every drawing path: a track with boxes, a sphere, a capsule runner
// with a trail, sparks, a liquid orb, a HUD label, a filled bar and a button. Known places (for
// the tests): a red box right of the track's centre, a blue box left of it, a yellow sphere in
// the middle, the label at the top, the button near the bottom.
class DemoScene {
public:
    static constexpr const char* kName = "Demo";
    static void Build(engine::World& world);
};

}  // namespace app
