/*
 * Carries an item in two tweened stages: a jump onto the belt line while it scales to its landing
 * size, then a ride towards the gate ahead. The end of the jump starts the ride, and the ride's
 * own update stops it and hands the item to the gate's SectionGateController. The tweens outlive
 * the calls that start them, so their callbacks hold Refs and look up belt, item and gate again
 * before use.
 */
#include "game/creatures/ConveyorBeltController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/creatures/SectionGateController.h"

namespace Tavrin::Game::Scripts {

void ConveyorBeltController::MoveItemToBelt(engine::Transform* item) {
    if (!item) {
        engine::Log::Warning(ToString() + ".MoveItemToBelt: no item");
        return;
    }
    // Only z follows the item: from z = 40 with the default offset of 2 it lands at (-6.1, 0, 42).
    const engine::Vec3 landing{kBeltX, kBeltY, item->Position().z + _moveItemToBeltZOffset};
    engine::Tweens::ScaleTo(*item, kLandingScale, _moveItemToBeltAnimDuration);
    engine::Ref<ConveyorBeltController> self(this);
    engine::Ref<engine::Object> itemObject(&item->GetObject());
    engine::Tweens::JumpTo(*item, landing, kJumpPower, 1, _moveItemToBeltAnimDuration).OnComplete([self, itemObject] {
        ConveyorBeltController* belt = self.Get();
        engine::Object* landed = itemObject.Get();
        if (!landed) return;
        if (!belt) {
            engine::Log::Warning(
                fmt::format("ConveyorBeltController: the belt is gone; '{0}' stays where it landed", landed->Name()));
            return;
        }
        belt->MoveItemForward(&landed->GetTransform());
    });
}

void ConveyorBeltController::MoveItemForward(engine::Transform* item) {
    if (!item) {
        engine::Log::Warning(ToString() + ".MoveItemForward: no item");
        return;
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(_itemZSpeed > 0) || !std::isfinite(_itemZSpeed)) {
        engine::Log::Warning(fmt::format("{0}: _itemZSpeed is {1}; '{2}' stays on the belt", ToString(), _itemZSpeed,
                                         item->GetObject().Name()));
        return;
    }
    // The mask takes in all layers by default, so the collider hit need not be a gate; that is
    // checked at the ride's end.
    const auto hit = GetWorld().GetSystem<engine::Physics>().Raycast(item->Position(), engine::math::Forward(),
                                                                     kGateSearchDistance, _sectionGateLayer);
    if (!hit || !hit->collider) return;  // no gate ahead: it stays where it landed
    const float gateZ = hit->point.z;
    engine::Ref<engine::Object> gateObject(&hit->collider->GetObject());
    engine::Ref<engine::Object> itemObject(&item->GetObject());
    engine::Tweens::MoveZTo(*item, gateZ, _itemZSpeed).SetSpeedBased().OnUpdate([gateZ, gateObject, itemObject] {
        engine::Object* riding = itemObject.Get();
        if (!riding) return;
        engine::Transform& t = riding->GetTransform();
        // With the hit at z = 100 the item rides on up to z = 98 and is handed over at the first
        // update beyond it.
        if (gateZ - t.Position().z >= kStopShortOfGate) return;
        // Ends the tween, so this update doesn't run again and hand the item over twice.
        engine::Tweens::Kill(t);
        engine::Object* gate = gateObject.Get();
        SectionGateController* controller = gate ? gate->GetComponent<SectionGateController>() : nullptr;
        if (!controller) {
            engine::Log::Warning(fmt::format(
                "ConveyorBeltController: the collider '{0}' that '{1}' rode to has no SectionGateController; it stays "
                "on the belt",
                gate ? gate->Name() : std::string("(destroyed)"), riding->Name()));
            return;
        }
        controller->TargetReachedGate(&t);
    });
}

}  // namespace Tavrin::Game::Scripts
