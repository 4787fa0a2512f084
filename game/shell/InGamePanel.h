#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/progression/YearProgress.h"
#include "game/navigation/PanelView.h"

namespace Tavrin::Scripts::Views::Panels {

// The panel shown while a level is played: the level number, the tier progress bar and,
// when the scene enables it, the upgrade buttons. It listens to the level start only while open.
class InGamePanel : public KestrumNavigation::Models::PanelView {
public:
    // Raised by the restart handler; nothing listens.
    static inline engine::Event<bool> LevelRestarted;

    bool isUpgradeAvailable = false;

    InGamePanel();

    // Subscribes and shows itself; the base opening (request, Opening) is not run.
    void Open(std::shared_ptr<KestrumNavigation::Models::PanelParams> params) override;
    // Unsubscribes and hides itself; the base close is not run.
    void Close() override;
    void OnDestroyed() override;

    void LevelBehaviour_OnStarted();
    // Stops every running tween without completing it, then raises LevelRestarted(false).
    void RestartButtonOnClick();
    void OnGameStart() {}

    engine::Label* LevelText() const { return _levelText.Get(); }
    void SetLevelText(engine::Label* label) { _levelText = label; }
    void SetUpgradeContainer(engine::Object* container) { _upgradeContainer = container; }
    YearProgress& GetYearProgress() { return _yearProgress; }

    template <class Archive>
    void Fields(Archive& ar) {
        ContentBase::Fields(ar);
        ar.Field("_levelText", _levelText);
        ar.Field("_upgradeContainer", _upgradeContainer);
        ar.Field("isUpgradeAvailable", isUpgradeAvailable);
        ar.Field("_yearProgress", _yearProgress);
    }

private:
    void RegisterYearProgress() { _yearProgress.RegisterEvents(); }
    void UnregisterYearProgress() { _yearProgress.UnregisterEvents(); }
    void EnableYearProgress() { _yearProgress.Enable(); }

    engine::Ref<engine::Label> _levelText;
    engine::Ref<engine::Object> _upgradeContainer;
    YearProgress _yearProgress;
};

}  // namespace Tavrin::Scripts::Views::Panels
