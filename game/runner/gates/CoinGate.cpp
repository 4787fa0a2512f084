/*
 * Hands the coefficient to PlayerData as currency, but only once the stat store is initialised;
 * before that the pass is logged and pays nothing.
 */
#include "game/runner/gates/CoinGate.h"

#include "engine/core/Log.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

void CoinGate::InvokeGateEffect(float effectCoef) {
    if (!Plugins::QorvStats::PlayerStats::IsInitialized()) {
        engine::Log::Warning("CoinGate: the stat store is not initialised; the gate pays nothing");
        return;
    }
    Game::Scripts::Models::PlayerData::Instance().EarnCurrency(effectCoef);
}
