#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A container drawn as filled with two-tone liquid up to a level between 0 (empty) and 1 (full).
class LiquidVolume : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    float Level() const { return _level; }
    // Clamped to 0..1; a value that is not a number leaves the level as it is.
    void SetLevel(float level);
    Color LiquidColor1() const { return _liquidColor1; }
    void SetLiquidColor1(const Color& c) { _liquidColor1 = c; }
    Color LiquidColor2() const { return _liquidColor2; }
    void SetLiquidColor2(const Color& c) { _liquidColor2 = c; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("level", _level);
        ar.Field("liquidColor1", _liquidColor1);
        ar.Field("liquidColor2", _liquidColor2);
    }

private:
    float _level = 0.5f;
    Color _liquidColor1{0, 1, 0, 0.55f};
    Color _liquidColor2{1, 0, 0, 1};
};

}  // namespace engine
