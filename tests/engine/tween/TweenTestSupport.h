#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

// One frame's delta as the fixed clock reports it (a float).
inline const double kDt = static_cast<double>(static_cast<float>(1.0 / 60.0));

// A float that tweens write to, with a getter/setter pair for Tweens::To.
struct Box {
    float value = 0;
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) { value = v; };
    }
};

// Stands in for a UI graphic and a rect transform: the tween shortcuts only need these methods.
class FakeGraphic : public engine::Component {
public:
    engine::Color GetColor() const { return _color; }
    void SetColor(const engine::Color& c) { _color = c; }
    engine::Vec2 AnchoredPosition() const { return _anchored; }
    void SetAnchoredPosition(const engine::Vec2& p) { _anchored = p; }

private:
    engine::Color _color = engine::Color::White();
    engine::Vec2 _anchored{0, 0};
};

}  // namespace tweentest
