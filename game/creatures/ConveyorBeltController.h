#pragma once

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "game/core/Singleton.h"

namespace engine {
class Transform;
}

namespace Tavrin::Game::Scripts {

// The belt beside the track: a captured Catchorb jumps onto it and rides along world +z to the
// next section gate ahead, which takes it about 2 units short of the gate's collider.
class ConveyorBeltController : public Singleton<ConveyorBeltController> {
public:
    // The belt line is fixed in world space.
    static constexpr float kBeltX = -6.1f;
    static constexpr float kBeltY = 0.0f;
    static constexpr float kLandingScale = 0.7f;
    static constexpr float kJumpPower = 2.0f;
    static constexpr float kGateSearchDistance = 300.0f;
    // The ride ends this far short of the hit point.
    static constexpr float kStopShortOfGate = 2.0f;

    // Jump onto the belt, then the ride to the gate.
    void MoveItemToBelt(engine::Transform* item);
    // The ride: without a section gate ahead the item stays where it is.
    void MoveItemForward(engine::Transform* item);

    void SetSectionGateLayer(int mask) { _sectionGateLayer = mask; }
    void SetItemZSpeed(float speed) { _itemZSpeed = speed; }
    void SetMoveItemToBeltAnimDuration(float seconds) { _moveItemToBeltAnimDuration = seconds; }
    void SetMoveItemToBeltZOffset(float offset) { _moveItemToBeltZOffset = offset; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_sectionGateLayer", _sectionGateLayer);
        ar.Field("_moveItemToBeltAnimDuration", _moveItemToBeltAnimDuration);
        ar.Field("_moveItemToBeltZOffset", _moveItemToBeltZOffset);
        ar.Field("_itemZSpeed", _itemZSpeed);
        if (!ar.Reading()) return;
        if (!(_moveItemToBeltAnimDuration >= 0))
            ar.Fail(
                fmt::format("_moveItemToBeltAnimDuration: must not be negative, got {0}", _moveItemToBeltAnimDuration));
        else if (!(_itemZSpeed > 0) || !std::isfinite(_itemZSpeed))
            ar.Fail(fmt::format("_itemZSpeed: must be greater than 0, got {0}", _itemZSpeed));
    }

private:
    // Every layer unless the scene narrows it to the gates' layers.
    int _sectionGateLayer = engine::Physics::kAllLayers;
    float _moveItemToBeltAnimDuration = 0.5f;
    float _moveItemToBeltZOffset = 2.0f;
    float _itemZSpeed = 10.0f;
};

}  // namespace Tavrin::Game::Scripts
