#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/ui/Label.h"
#include "game/creatures/CollectableCatchorbBehavior.h"

namespace Tavrin::Game::Scripts {

// The Catchorb's look: its level label, its visuals shown while it is active, and a floating
// number for every hit. Once the Catchorb is on the belt the visuals stay, though it is inactive.
class CollectableCatchorbView : public engine::Component {
public:
    static constexpr float kDamageNumberRise = 1.0f;

    void OnFirstFrame() override;
    void OnDisabled() override;

    void UpdateCatchorbLevelText();
    void OnChangedCatchorbActive(bool isActive);
    void SetVisualsActive(bool isActive);
    void OnChangedLevel();
    void OnTookDamage(float damage);
    void PresentDamageVFX(float damage);
    void OnSentToBelt();

    void SetTargetCatchorb(CollectableCatchorbBehavior* catchorb) { _targetCatchorb = catchorb; }
    void SetLevelText(engine::Label* label) { _targetCatchorbLevelText = label; }
    void SetVisuals(engine::Object* visuals) { _visuals = visuals; }
    void SetTakeHitVFX(engine::DamageNumberEffect* effect) { _takeHitVFX = effect; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_targetCatchorb", _targetCatchorb);
        ar.Field("_targetCatchorbLevelText", _targetCatchorbLevelText);
        ar.Field("_visuals", _visuals);
        ar.Field("_takeHitVFX", _takeHitVFX);
    }

private:
    engine::Ref<CollectableCatchorbBehavior> _targetCatchorb;
    engine::Ref<engine::Label> _targetCatchorbLevelText;
    engine::Ref<engine::Object> _visuals;
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    // The Catchorb the handlers were added to, so they come off the same one.
    engine::Ref<CollectableCatchorbBehavior> _subscribed;
};

}  // namespace Tavrin::Game::Scripts
