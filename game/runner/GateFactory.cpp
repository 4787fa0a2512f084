/*
 * Turns a gate effect type into a new effect object of the matching class, owned by the caller.
 */
#include "game/runner/GateFactory.h"

#include "game/runner/CoinGate.h"
#include "game/runner/TongueRangeGate.h"
#include "game/runner/TongueRateGate.h"
#include "game/runner/YearGate.h"

std::unique_ptr<IGate> GateFactory::Create(EGateEffectType gateEffectType) {
    switch (gateEffectType) {
        case EGateEffectType::Year: return std::make_unique<YearGate>();
        case EGateEffectType::Coin: return std::make_unique<CoinGate>();
        case EGateEffectType::TongueRange: return std::make_unique<TongueRangeGate>();
        case EGateEffectType::TongueRate: return std::make_unique<TongueRateGate>();
    }
    // Reached only by a value outside the listed cases, so callers must check for null.
    return nullptr;
}
