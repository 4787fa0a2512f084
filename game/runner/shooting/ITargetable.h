#pragma once

#include <functional>

#include "engine/core/Math.h"

// Anything the bullets damage directly: gates, enemies, badge targets, capture orbs and locks.
class ITargetable {
public:
    virtual ~ITargetable() = default;
    // Applies a hit of this power; calls onFinished when done, if given.
    virtual void TakeDamage(float power, std::function<void()> onFinished) = 0;
    // World position where the hit explosion shows.
    virtual engine::Vec3 GetExplosionPosition() const = 0;
    virtual bool IsDead() const = 0;
};
