#include "game/runner/pickups/CollectableCoinController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/progression/FeatureController.h"
#include "game/runner/effects/VFXSpawner.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

// Subscribed while enabled rather than once at creation: a pooled coin is reactivated many times
// and must still be cleared when the level it was dropped in completes.
void CollectableCoinController::OnEnabled() {
    LevelBehaviour::Completed.Add(&CollectableCoinController::LevelBehaviour_OnCompleted, this);
}

void CollectableCoinController::OnDisabled() {
    LevelBehaviour::Completed.Remove(&CollectableCoinController::LevelBehaviour_OnCompleted, this);
}

void CollectableCoinController::LevelBehaviour_OnCompleted(bool /*success*/) { GetObject().SetActive(false); }

void CollectableCoinController::OnVolumeEntered(engine::Collider& other) {
    if (other.CompareTag("Player")) Collect();
    if (other.CompareTag("Vimble")) Collect();
}

void CollectableCoinController::Collect() {
    // The character and a creature may touch it in the same step: it pays only once.
    if (!GetObject().ActiveInHierarchy()) return;

    const FeatureController* features = FeatureController::instance();
    const IncomeFeature* income = features ? features->CurrencyFeature() : nullptr;
    if (!income)
        engine::Log::Warning(fmt::format("{0}: no income feature; the coin pays nothing", ToString()));
    else if (!Plugins::QorvStats::PlayerStats::IsInitialized())
        engine::Log::Warning(fmt::format("{0}: the stat store is not initialised; the coin pays nothing", ToString()));
    else
        Game::Scripts::Models::PlayerData::Instance().EarnCurrency(income->Income());

    const engine::Object* anchor = _vfxSpawnPosition.Get();
    if (!anchor) {
        engine::Log::Warning(
            fmt::format("{0}: _vfxSpawnPosition is not set; the sparkle shows at the coin itself", ToString()));
        anchor = &GetObject();
    }
    VFXSpawner::SpawnVFX(kCollectVFXTag, anchor->GetTransform().Position(), glm::identity<engine::Quat>(),
                         _collectVFXDuration);
    GetObject().SetActive(false);
}
