/*
 * Evaluates colour and alpha along a gradient. Evaluate() brings t into 0..1 and runs Blend() once
 * for the colour keys and once for the alpha keys, so the two lists may differ in length and
 * times. Nothing is sorted or cached, so keys can be edited freely between calls.
 */
#include "engine/render/Gradient.h"

#include <cmath>

namespace engine {

namespace {

// Blends the keys around t without sorting them: the nearest key at or before t and the nearest
// at or after it.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* before = nullptr;
    const Key* after = nullptr;
    const Key* first = &keys[0];
    const Key* last = &keys[0];
    for (const Key& k : keys) {
        if (k.time < first->time) first = &k;
        if (k.time > last->time) last = &k;
        // The strict comparison means that among keys with equal times the first listed counts.
        if (k.time <= t && (!before || k.time > before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    // Outside the range of the keys the nearest end key holds, without extrapolation.
    if (!before) return get(*first);
    if (!after) return get(*last);
    // Both sides meet when a key lies exactly at t; the division below would then be 0/0.
    if (after->time <= before->time) return get(*before);
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way to the later key.
    const float f = (t - before->time) / (after->time - before->time);
    return get(*before) + (get(*after) - get(*before)) * f;
}

}  // namespace

Gradient::Gradient(const Color& from, const Color& to)
    : colorKeys{{from, 0.0f}, {to, 1.0f}}, alphaKeys{{from.a, 0.0f}, {to.a, 1.0f}} {}

Color Gradient::Evaluate(float t) const {
    // Infinities count as the start too, so positive infinity does not give the end colour.
    if (!std::isfinite(t)) t = 0;
    t = math::Clamp01(t);
    const Vec3 rgb = Blend(colorKeys, t, Vec3(1), [](const GradientColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); });
    const float a = Blend(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, a};
}

// Compares key by key in list order, so the same keys in another order are unequal even if they
// look the same.
bool operator==(const Gradient& a, const Gradient& b) {
    if (a.colorKeys.size() != b.colorKeys.size() || a.alphaKeys.size() != b.alphaKeys.size()) return false;
    for (std::size_t i = 0; i < a.colorKeys.size(); ++i)
        if (!(a.colorKeys[i].color == b.colorKeys[i].color) || a.colorKeys[i].time != b.colorKeys[i].time) return false;
    for (std::size_t i = 0; i < a.alphaKeys.size(); ++i)
        if (a.alphaKeys[i].alpha != b.alphaKeys[i].alpha || a.alphaKeys[i].time != b.alphaKeys[i].time) return false;
    return true;
}

}  // namespace engine
