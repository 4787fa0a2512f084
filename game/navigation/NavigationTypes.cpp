/*
 * Makes the navigation views, managers and entry-point components known to the engine's
 * ComponentRegistry, with one explicit call per class.
 */
#include "game/navigation/NavigationTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/navigation/BlackenManager.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/OverlayView.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PanelView.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/QorvNavigation.h"

namespace KestrumNavigation {

void RegisterNavigationTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Models::PanelView>();
    ComponentRegistry::Register<Models::OverlayView>();
    ComponentRegistry::Register<PanelManager>();
    ComponentRegistry::Register<PopupManager>();
    ComponentRegistry::Register<OverlayManager>();
    ComponentRegistry::Register<BlackenManager>();
    // A base class and its derived class are registered separately: Nav derives from
    // QorvNavigation and still has its own call, as any further component would need.
    ComponentRegistry::Register<QorvNavigation>();
    ComponentRegistry::Register<Nav>();
}

}  // namespace KestrumNavigation
