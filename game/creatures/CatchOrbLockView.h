/*
 * Ties a text label to one lock, following it through the lock's TookDamage event between
 * OnFirstFrame and OnDisabled.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/creatures/CatchorbLockBehavior.h"

namespace Tavrin::Game::Scripts {

// The lock's counter of hits still needed; it goes with the lock.
class CatchOrbLockView : public engine::Component {
public:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

    void OnLockedBallTookDamage() { UpdateDamageText(); }
    void UpdateDamageText();

    // Only stores the reference, so set it before OnFirstFrame, which does the subscribing.
    void SetTargetBallLock(CatchorbLockBehavior* lock) { _targetBallLock = lock; }
    void SetDamageText(engine::Label* label) { _damageText = label; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_targetBallLock", _targetBallLock);
        ar.Field("_damageText", _damageText);
    }

private:
    engine::Ref<CatchorbLockBehavior> _targetBallLock;
    engine::Ref<engine::Label> _damageText;
    // Null until OnFirstFrame has subscribed and again after OnDisabled; left out of Fields, as it
    // holds run-time state only.
    engine::Ref<CatchorbLockBehavior> _subscribed;
};

}  // namespace Tavrin::Game::Scripts
