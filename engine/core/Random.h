#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The world's random source: seedable, so headless runs repeat exactly.
class Random {
public:
    explicit Random(std::uint32_t seed = 12345) : _gen(seed) {}
    void Seed(std::uint32_t seed) { _gen.seed(seed); }
    // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max] (either order).
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 _gen;
};

}  // namespace engine
