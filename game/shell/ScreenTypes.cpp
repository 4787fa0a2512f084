#include "game/shell/ScreenTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/shell/Compliment.h"
#include "game/shell/CurrencyElement.h"
#include "game/shell/DebugOptions.h"
#include "game/shell/GameOverPanel.h"
#include "game/shell/InGamePanel.h"
#include "game/shell/LookAtCamUIView.h"
#include "game/shell/MovingCoinAnimator.h"
#include "game/shell/UpgradePanel.h"

void RegisterScreenTypes() {
    using R = engine::ComponentRegistry;
    R::Register<Tavrin::Scripts::Views::Panels::GameOverPanel>();
    R::Register<Tavrin::Scripts::Views::Panels::InGamePanel>();
    R::Register<MovingCoinAnimator>();
    R::Register<Game::Scripts::Views::Elements::CurrencyElement>();
    R::Register<LookAtCamUIView>();
    R::Register<Compliment>();
    R::Register<DebugOptions>();
    R::Register<UpgradePanel>();
    // Tavrin.Scripts.Panels.PanelManager is left out: it has no fields or behaviour, and its
    // bare name would make "PanelManager" in scene data ambiguous with the navigation's.
}
