#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DamageNumbers.h"

namespace engine {

// A damage-number template placed in a scene: its style, and Spawn to show a number with it.
class DamageNumberEffect : public Component {
public:
    std::uint64_t Spawn(const Vec3& worldPosition, float number, const Transform* follow = nullptr);
    float Lifetime() const { return _style.lifetime; }
    DamageNumberStyle& Style() { return _style; }
    const DamageNumberStyle& Style() const { return _style; }

    template <class Archive>
    void Fields(Archive& ar) {
        _style.Fields(ar);
    }

private:
    DamageNumberStyle _style;
};

}  // namespace engine
