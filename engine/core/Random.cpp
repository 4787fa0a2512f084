/*
 * Draws integers and floats in a range, each from one step of the object's generator, so the order
 * of calls decides the results. An empty integer range takes no step.
 */
#include "engine/core/Random.h"

#include <limits>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Done in 64 bits so the full int range does not overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t r = static_cast<std::uint64_t>(_gen()) % span;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Dividing by the largest output makes 1 reachable, so max itself can be returned.
    const double u = static_cast<double>(_gen()) / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

}  // namespace engine
