#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

// Space: left-handed, x right, y up, z forward. Angles are in degrees at every public surface.
// Euler angles are applied z first, then x, then y.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

// Colour and vector equality: squared difference below 1e-10.
bool operator==(const Color& a, const Color& b);
inline bool operator!=(const Color& a, const Color& b) { return !(a == b); }

namespace math {

// The smallest positive float, used as the game's float epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

bool Approximately(float a, float b);
bool NearlyEqual(const Vec2& a, const Vec2& b);
bool NearlyEqual(const Vec3& a, const Vec3& b);
bool NearlyEqual(const Quat& a, const Quat& b);  // same rotation (q and -q are equal)

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
// Normalises an angle in degrees to [0, 360).
float NormalizeAngle(float degrees);

namespace detail {
// glm::angleAxis to the bit, without the sine and cosine of a zero angle (most turns are about
// one axis): sin(+-0) is +-0 and cos(+-0) is 1 exactly.
inline Quat AxisTurn(float degrees, const Vec3& axis) {
    const float half = degrees * Deg2Rad * 0.5f;
    if (half == 0.0f) return Quat(1.0f, axis * half);
    return Quat(std::cos(half), axis * std::sin(half));
}
}  // namespace detail

// Rotation from Euler angles in degrees (z, then x, then y) and back (each in [0, 360)).
// Inline: it runs for every turning object every frame, and a call hands the result through memory.
inline Quat Euler(const Vec3& degrees) {
    // A turn about y alone (x and z exactly +0, as a spin about the upright axis has): the
    // products with the two identity turns come to (cos, +0, sin, +0) to the bit whenever the
    // sine and cosine are finite and not zero, so they are left out.
    if (std::bit_cast<std::uint32_t>(degrees.x) == 0 && std::bit_cast<std::uint32_t>(degrees.z) == 0) {
        const float half = degrees.y * Deg2Rad * 0.5f;
        const float c = std::cos(half);
        const float s = std::sin(half);
        if (c != 0 && s != 0 && std::isfinite(c) && std::isfinite(s)) return Quat(c, 0.0f, s, 0.0f);
    }
    const Quat qx = detail::AxisTurn(degrees.x, Vec3(1, 0, 0));
    const Quat qy = detail::AxisTurn(degrees.y, Vec3(0, 1, 0));
    const Quat qz = detail::AxisTurn(degrees.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
Vec3 ToEuler(const Quat& q);
// Euler() of the angles asked for last, kept: a turn by the same angles frame after frame (a
// constant spin at a fixed step) costs no sine or cosine. The same bits in, the same bits out.
class EulerCache {
public:
    Quat Of(const Vec3& degrees) {
        if (!_valid || std::memcmp(&degrees, &_degrees, sizeof(Vec3)) != 0) {
            _degrees = degrees;
            _turn = Euler(degrees);
            _valid = true;
        }
        return _turn;
    }

private:
    Vec3 _degrees{0};
    Quat _turn{1, 0, 0, 0};
    bool _valid = false;
};
Quat AngleAxis(float degrees, const Vec3& axis);
// Whether a finite rotation turns about one axis only (0: x, 1: y, 2: z; its vector part zero off
// the axis), or, for kAnyAxis, is finite at all.
inline constexpr int kAnyAxis = 3;
inline bool TurnsAbout(const Quat& q, int axis) {
    if (!(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w))) return false;
    if (axis == kAnyAxis) return true;
    return (axis == 0 || q.x == 0) && (axis == 1 || q.y == 0) && (axis == 2 || q.z == 0);
}
// Rotation whose forward (+z) looks along the direction, with up as close to the up vector as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
float Angle(const Vec3& a, const Vec3& b);
inline Quat Identity() { return Quat(1, 0, 0, 0); }

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Back() { return {0, 0, -1}; }
inline Vec3 Right() { return {1, 0, 0}; }
inline Vec3 Left() { return {-1, 0, 0}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Down() { return {0, -1, 0}; }

Vec3 SafeNormalize(const Vec3& v);
float SqrMagnitude(const Vec3& v);

}  // namespace math
}  // namespace engine
