#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Transform;

// How a floating number looks and lives.
struct DamageNumberStyle {
    float lifetime = 1;      // seconds
    float riseDistance = 1;  // units it climbs over its life
    Color color = Color::White();
    float scale = 1;
    bool useRealTime = false;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("lifetime", lifetime);
        ar.Field("riseDistance", riseDistance);
        ar.Field("color", color);
        ar.Field("scale", scale);
        ar.Field("useRealTime", useRealTime);
    }
};

// One floating number on screen.
struct DamageNumber {
    std::uint64_t id = 0;
    float number = 0;
    std::array<char, 24> text{};  // the number, culture-invariant, zero-terminated
    Vec3 position{0};             // where it is drawn now
    Vec3 anchor{0};               // where it rises from (follows the target while it lives)
    Vec3 followOffset{0};
    Ref<Object> follow;
    bool following = false;
    float age = 0;
    DamageNumberStyle style;

    float Lifetime() const { return style.lifetime; }
    float Age() const { return age; }
    // 0 when spawned, 1 when it goes.
    float Progress() const { return style.lifetime > 0 ? math::Clamp01(age / style.lifetime) : 1.0f; }
    const char* Text() const { return text.data(); }
};

// Floating damage numbers: spawned at a world position, optionally riding along with a
// transform, rising and gone after their lifetime. A number whose target is destroyed stays
// where the target was last seen. The presenter lists Active(). Aged in the late frame phase.
class DamageNumbers final : public WorldSystem {
public:
    static constexpr std::size_t kMaxActive = 256;

    explicit DamageNumbers(World& world);

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::LateFrame); }

    // Returns the id of the new number. When kMaxActive are already showing, the oldest goes.
    std::uint64_t Spawn(const Vec3& worldPosition, float number, const Transform* follow = nullptr,
                        const DamageNumberStyle& style = {});
    const std::vector<DamageNumber>& Active() const { return _active; }
    // Null once the number has gone.
    const DamageNumber* Find(std::uint64_t id) const;
    void Clear() { _active.clear(); }

private:
    std::vector<DamageNumber> _active;
    std::uint64_t _nextId = 1;
};

}  // namespace engine
