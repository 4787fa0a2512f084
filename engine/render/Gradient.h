#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("color", color);
        ar.Field("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("alpha", alpha);
        ar.Field("time", time);
    }
};

// Colour and alpha keys over 0..1, blended linearly. Keys may come in any order; with no colour
// keys the colour is white, with no alpha keys the alpha is 1.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Gradient() = default;
    // A two-key gradient from one colour (and its alpha) to another.
    Gradient(const Color& from, const Color& to);
    static Gradient Solid(const Color& c) { return Gradient(c, c); }

    Color Evaluate(float t) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("colorKeys", colorKeys);
        ar.Field("alphaKeys", alphaKeys);
    }

    friend bool operator==(const Gradient& a, const Gradient& b);
};

}  // namespace engine
