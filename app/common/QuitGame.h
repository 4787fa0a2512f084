#pragma once

namespace engine {
class World;
}

namespace app {

// The one quit path of every mode: the world's quit hooks (which save and commit) and teardown,
// then one more save for what the levels wrote back as they went (the best distance).
void QuitGame(engine::World& world);

}  // namespace app
