#pragma once

#include "engine/core/Event.h"

// Attack-rate multipliers: the upgrade's base plus what gates added this run, times the tier's
// factor for the character; the creatures get the sum without the tier factor.
class AttackSpeedFeature {
public:
    engine::Event<> AttackSpeedChanged;

    float PlayerAttackSpeedMultiplier() const { return _playerAttackSpeedMultiplier; }
    float MonlingAttackSpeedMultiplier() const { return _attackSpeedMultiplier; }

    // Recomputes both results, clamped to 0.._maxAttackSpeed, and raises AttackSpeedChanged.
    void CalculateAttackSpeedMultiplier();
    void SetAttackSpeedFromUpgradeLevel(float coef);
    void SetPlayerBaseAttackSpeedMultiplier(float coef);
    void OnEnterGate(float effectCoef);
    // Drops what gates added; the results change at the next recalculation.
    void Reset() { _totalAttackSpeedCollected = 0; }
    void ClampMultipliers();

private:
    float Clamp(float value) const;

    float _playerTierAttackSpeedMultiplier = 1;
    float _playerAttackSpeedMultiplier = 1;
    float _baseAttackSpeedMultiplier = 0;
    float _attackSpeedMultiplier = 1;
    float _totalAttackSpeedCollected = 0;
    float _maxAttackSpeed = 200;
    float _gateCoefToAttackSpeedRatio = 0.01f;
};
