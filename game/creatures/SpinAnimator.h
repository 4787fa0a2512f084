#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tavrin::Game::Scripts {

// Keeps its object turning about its local x axis, one turn every 0.5 s, while enabled; switched
// off, it stands again as it stood at its first frame.
class SpinAnimator : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.5f;

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

    engine::Vec3 InitialRotation() const { return _initialRotation; }

private:
    // World Euler angles, each from 0 to 360 degrees.
    engine::Vec3 _initialRotation{0};
    // Switched off before its first frame, it has no rotation of its own to return to.
    bool _hasInitialRotation = false;
};

}  // namespace Tavrin::Game::Scripts
