/*
 * Turns a gate's effect type into a new effect object, which the caller owns.
 */
#include "game/runner/gates/GateFactory.h"

#include "game/runner/gates/CoinGate.h"
#include "game/runner/gates/TongueRangeGate.h"
#include "game/runner/gates/TongueRateGate.h"
#include "game/runner/gates/YearGate.h"

std::unique_ptr<IGate> GateFactory::Create(EGateEffectType gateEffectType) {
    switch (gateEffectType) {
        case EGateEffectType::Year: return std::make_unique<YearGate>();
        case EGateEffectType::Coin: return std::make_unique<CoinGate>();
        case EGateEffectType::TongueRange: return std::make_unique<TongueRangeGate>();
        case EGateEffectType::TongueRate: return std::make_unique<TongueRateGate>();
    }
    // Reached when loaded or cast data holds another number; GateController warns and carries on
    // without an effect.
    return nullptr;
}
