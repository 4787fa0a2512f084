#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace KestrumNavigation {

class PanelManager;
class PopupManager;
class OverlayManager;

// Scene references to the three managers; nothing reads them (Nav finds the managers itself).
class QorvNavigation : public engine::Component {
public:
    engine::Ref<KestrumNavigation::PanelManager> PanelManager;
    engine::Ref<KestrumNavigation::PopupManager> PopupManager;
    engine::Ref<KestrumNavigation::OverlayManager> OverlayManager;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("PanelManager", PanelManager);
        ar.Field("PopupManager", PopupManager);
        ar.Field("OverlayManager", OverlayManager);
    }
};

}  // namespace KestrumNavigation
