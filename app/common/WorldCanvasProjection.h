#pragma once

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace app {

// The camera the game is seen through: the main camera, else the first enabled one (as the
// presenter draws); null when there is none.
engine::Camera* ViewCamera(engine::World& world);

// Lets world-space canvases (the labels on wall blocks and creatures, the badge bars) meet the
// screen through the view camera, for drawing and for presses.
void InstallWorldCanvasProjection(engine::World& world);

}  // namespace app
