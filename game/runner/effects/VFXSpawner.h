#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Takes short-lived effects from the pool by tag, places them and gives them back after a number
// of seconds of game time. Each returns the effect, or null when the pool has none for the tag
// (or, for the random variants, when the roll fails).
class VFXSpawner {
public:
    static constexpr const char* kExplosionTag = "Explosion";

    // The "Explosion" effect, recoloured by the colour name before it shows.
    static engine::Object* SpawnExplosion(std::string_view particleName, const engine::Vec3& position,
                                          const engine::Vec3& eulerAngles, float duration);
    static engine::Object* SpawnVFX(const std::string& tag, const engine::Vec3& position, const engine::Quat& rotation,
                                    float duration);
    static engine::Object* SpawnVFX(const std::string& tag, const engine::Transform& at, const engine::Quat& rotation,
                                    float duration);
    static engine::Object* SpawnVFX(const std::string& tag, const engine::Vec3& position,
                                    const engine::Vec3& eulerAngles, float duration);
    // As a child of the parent, at the offset (or at `localAt`'s local position).
    static engine::Object* SpawnVFX(const std::string& tag, engine::Transform& parent, const engine::Vec3& offset,
                                    float duration);
    static engine::Object* SpawnVFX(const std::string& tag, engine::Transform& parent, const engine::Transform& localAt,
                                    float duration);
    // Not given back: stays until something else deactivates it.
    static engine::Object* SpawnVFX(const std::string& tag, const engine::Transform& at, const engine::Quat& rotation);

    static engine::Object* SpawnCertainVFXRandomly(const std::string& tag, const engine::Transform& at,
                                                   const engine::Quat& rotation, float duration,
                                                   int spawnChancePercentage);
    static engine::Object* SpawnCertainVFXRandomly(const std::string& tag, engine::Transform& parent,
                                                   const engine::Transform& localAt, float duration,
                                                   int spawnChancePercentage);

    // A draw from 1 to 99 below the percentage: 100 always, 1 or less never.
    static bool IsDiceRollSuccesfull(int spawnChancePercentage);

    // Waits the duration in game time, then deactivates the effect and gives it back to the pool
    // under the tag (which also returns effects placed under a parent to the rotation).
    static engine::Routine DisableVFX(engine::Ref<engine::Object> effect, std::string tag, float duration);

private:
    static void GiveBackAfter(engine::Object* effect, const std::string& tag, float duration);
};
