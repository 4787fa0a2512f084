/*
 * Looks a clip name up in the current world's audio system, giving null without a world or a name.
 */
#include "game/shell/AudiosSO.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

std::shared_ptr<const engine::AudioClip> AudiosSO::Load(const std::string& name) {
    engine::World* world = engine::World::Current();
    if (!world || name.empty()) return nullptr;
    return world->GetSystem<engine::AudioSystem>().LoadClip(name);
}
