/*
 * Converts the values a tween can drive to and from the Vec4 it interpolates, with unused
 * components set to zero. The primary template is only declared, so a type without a
 * specialization here fails to compile.
 */
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine::detail {

// The value types a getter/setter tween can drive, carried as a Vec4 inside the tween.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static Vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
    static float FromVec4(const Vec4& v) { return v.x; }
};
template <>
struct TweenValue<double> {
    // Doubles are carried as floats, so a value comes back with float precision.
    static Vec4 ToVec4(double v) { return {static_cast<float>(v), 0, 0, 0}; }
    static double FromVec4(const Vec4& v) { return v.x; }
};
template <>
struct TweenValue<int> {
    static Vec4 ToVec4(int v) { return {static_cast<float>(v), 0, 0, 0}; }
    // Rounds to the nearest int, halves away from zero: 2.9999 gives 3, where a plain cast would
    // give 2.
    static int FromVec4(const Vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct TweenValue<Vec2> {
    static Vec4 ToVec4(const Vec2& v) { return {v, 0, 0}; }
    static Vec2 FromVec4(const Vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<Vec3> {
    static Vec4 ToVec4(const Vec3& v) { return {v, 0}; }
    static Vec3 FromVec4(const Vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<Vec4> {
    static Vec4 ToVec4(const Vec4& v) { return v; }
    static Vec4 FromVec4(const Vec4& v) { return v; }
};
template <>
struct TweenValue<Color> {
    static Vec4 ToVec4(const Color& v) { return v.ToVec4(); }
    static Color FromVec4(const Vec4& v) { return Color::FromVec4(v); }
};

}  // namespace engine::detail
