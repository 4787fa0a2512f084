#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/runner/gates/GateBlockerAnimator.h"

class GateBlockerController;
class GateView;

// The looks of a gate blocker: a health bar shown from the first hit, the hit numbers through
// the gate's view, and its pieces dropping as the health falls. The bar should start full (value
// 1): the pieces pay out what the bar loses from its value at each hit.
class GateBlockerView : public engine::Component {
public:
    void OnCreate() override;
    void OnDisabled() override;

    void ActivateHealthBar(bool isActive);
    void GateBlockerController_OnTookDamage(float incomingDamage);
    void UpdateHealthBar();
    void GateBlockerController_OnDeath();
    // Current over maximum health; 0 without a blocker or with no maximum.
    float GetHealthFraction() const;

    GateBlockerAnimator* Animator() const { return _gateBlockerAnimator.get(); }

    // For blockers built in code, before the creation hook runs.
    void SetGateView(GateView* view);
    void SetBlockers(std::vector<engine::Ref<engine::Rigidbody>> blockers) { _blockers = std::move(blockers); }
    void SetHealthBar(engine::Slider* bar) { _healthBar = bar; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_gateView", _gateView);
        ar.Field("_blockers", _blockers);
        ar.Field("_healthBar", _healthBar);
    }

private:
    void RegisterEvents();
    void UnregisterEvents();

    engine::Ref<GateView> _gateView;
    std::vector<engine::Ref<engine::Rigidbody>> _blockers;
    engine::Ref<engine::Slider> _healthBar;
    engine::Ref<GateBlockerController> _gateBlockerController;
    std::unique_ptr<GateBlockerAnimator> _gateBlockerAnimator;
    // What the bar would show when there is no bar, so the pieces still drop.
    float _healthFractionWithoutBar = 1;
    bool _warnedNoBar = false;
    bool _warnedNoGateView = false;
};
