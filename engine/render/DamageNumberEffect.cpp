/*
 * Spawns a number in the world's DamageNumbers system, using this component's own style.
 */
#include "engine/render/DamageNumberEffect.h"

namespace engine {

std::uint64_t DamageNumberEffect::Spawn(const Vec3& worldPosition, float number, const Transform* follow) {
    return GetWorld().GetSystem<DamageNumbers>().Spawn(worldPosition, number, follow, _style);
}

}  // namespace engine
