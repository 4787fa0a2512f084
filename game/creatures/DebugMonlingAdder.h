#pragma once

namespace engine {
class World;
}

namespace Tavrin::Game::Scripts {

class MonlingQueueController;

// The "AddMonling" debug option: a creature of any level into any place of the character's queue.
class DebugMonlingAdder {
public:
    // Makes it the debug options' handler.
    static void Install();
    // The queue of the character: the PlayerController of the object tagged "Player"; null
    // when there is none.
    static MonlingQueueController* FindPlayerQueue(engine::World& world);
    // False, with a warning and nothing in the queue changed, when it can't be done.
    static bool AddMonling(engine::World& world, int monlingLevel, int slot);
};

}  // namespace Tavrin::Game::Scripts
