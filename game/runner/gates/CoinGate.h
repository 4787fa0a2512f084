#pragma once

#include "game/runner/gates/IGate.h"

// Pays the coefficient's magnitude in coins: a negative coefficient pays too.
class CoinGate final : public IGate {
public:
    void InvokeGateEffect(float effectCoef) override;
};
