#pragma once

#include "game/runner/gates/IGate.h"

// Adds a share of the coefficient to the collected attack speed and recalculates it.
class TongueRateGate final : public IGate {
public:
    void InvokeGateEffect(float effectCoef) override;
};
