#pragma once

#include "game/runner/gates/IGate.h"

// Adds the coefficient to the character's experience.
class YearGate final : public IGate {
public:
    void InvokeGateEffect(float effectCoef) override;
};
