#pragma once

#include "game/runner/gates/IGate.h"

// Lengthens (or shortens) the character's shots by a share of the coefficient.
class TongueRangeGate final : public IGate {
public:
    void InvokeGateEffect(float effectCoef) override;
};
