#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/creatures/BaseMonlingBehavior.h"

namespace Tavrin::Game::Scripts {

// The creature's damage label: rewritten on level changes and creature upgrades, shown with the
// model.
class MonlingView : public engine::Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    // The attack damage with one decimal.
    void UpdateMonlingDamageText();
    void OnMonlingActiveChanged(bool active);
    void OnDamageUpgraded(float);

    void SetTargetMonling(Abstract::BaseMonlingBehavior* monling) { _targetMonling = monling; }
    void SetDamageText(engine::Label* label) { _monlingDamageText = label; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_targetMonling", _targetMonling);
        ar.Field("_monlingDamageText", _monlingDamageText);
    }

private:
    void SetLabelShown(bool shown);

    engine::Ref<Abstract::BaseMonlingBehavior> _targetMonling;
    engine::Ref<engine::Label> _monlingDamageText;
    // The creature the handlers were added to, so they come off the same one.
    engine::Ref<Abstract::BaseMonlingBehavior> _subscribed;
};

}  // namespace Tavrin::Game::Scripts
