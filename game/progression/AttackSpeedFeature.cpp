/*
 * Keeps the inputs of the attack rate (upgrade base, gate sum, tier factor) apart from the two
 * results. Each setter checks its input, stores it and recomputes both results from scratch, so
 * clamping a result never loses part of an input.
 */
#include "game/progression/AttackSpeedFeature.h"

#include "game/progression/FeatureInput.h"

float AttackSpeedFeature::Clamp(float value) const {
    if (!(value >= 0)) return 0;  // also NaN, from an infinite sum times a tier factor of 0
    if (value > _maxAttackSpeed) return _maxAttackSpeed;
    return value;
}

// Base 0.5, gates 1 and tier factor 2 give 3 for the player and 1.5 without the factor. The sum is
// not clamped before the multiplication.
void AttackSpeedFeature::CalculateAttackSpeedMultiplier() {
    const float sum = _baseAttackSpeedMultiplier + _totalAttackSpeedCollected;
    _playerAttackSpeedMultiplier = Clamp(sum * _playerTierAttackSpeedMultiplier);
    _attackSpeedMultiplier = Clamp(sum);
    AttackSpeedChanged.Raise();
}

void AttackSpeedFeature::SetAttackSpeedFromUpgradeLevel(float coef) {
    if (!progression_detail::AcceptFeatureInput(coef, "AttackSpeedFeature.SetAttackSpeedFromUpgradeLevel")) return;
    _baseAttackSpeedMultiplier = coef;
    CalculateAttackSpeedMultiplier();
}

void AttackSpeedFeature::SetPlayerBaseAttackSpeedMultiplier(float coef) {
    if (!progression_detail::AcceptFeatureInput(coef, "AttackSpeedFeature.SetPlayerBaseAttackSpeedMultiplier")) return;
    _playerTierAttackSpeedMultiplier = coef;
    CalculateAttackSpeedMultiplier();
}

void AttackSpeedFeature::OnEnterGate(float effectCoef) {
    if (!progression_detail::AcceptFeatureInput(effectCoef, "AttackSpeedFeature.OnEnterGate")) return;
    // A gate worth 20 adds 0.2 to the sum.
    _totalAttackSpeedCollected += _gateCoefToAttackSpeedRatio * effectCoef;
    CalculateAttackSpeedMultiplier();
}

// Touches only the results and raises no event.
void AttackSpeedFeature::ClampMultipliers() {
    _playerAttackSpeedMultiplier = Clamp(_playerAttackSpeedMultiplier);
    _attackSpeedMultiplier = Clamp(_attackSpeedMultiplier);
}
