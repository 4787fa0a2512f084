/*
 * Enters the raycaster in the event system while it is enabled and passes each raycast on to the
 * UI system, which does the hit testing.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void GraphicRaycaster::OnEnabled() { GetWorld().GetSystem<EventSystem>().AddRaycaster(this); }

void GraphicRaycaster::OnDisabled() {
    if (auto* events = GetWorld().FindSystem<EventSystem>()) events->RemoveRaycaster(this);
}

void GraphicRaycaster::OnDestroyed() {
    if (auto* events = GetWorld().FindSystem<EventSystem>()) events->RemoveRaycaster(this);
}

void GraphicRaycaster::Raycast(const Vec2& screenPosition, std::vector<RaycastResult>& results) {
    const EventSystem* events = GetWorld().FindSystem<EventSystem>();
    // The event system's pass number goes along with the query; without an event system it is 0.
    GetWorld().GetSystem<UiSystem>().Raycast(this, screenPosition, results, events ? events->RaycastPass() : 0);
}

}  // namespace engine
