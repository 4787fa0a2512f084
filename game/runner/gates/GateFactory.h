#pragma once

#include <memory>

#include "game/runner/gates/EGateEffectType.h"
#include "game/runner/gates/IGate.h"

// The effect object of a gate's effect type; null for a value outside the four.
class GateFactory {
public:
    static std::unique_ptr<IGate> Create(EGateEffectType gateEffectType);
};
