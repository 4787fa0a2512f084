/*
 * Sets or raises the damage after the input check; setting 2 gives 1.5 + 2 = 3.5 and drops earlier
 * additions.
 */
#include "game/progression/VimbleFeature.h"

#include "game/progression/FeatureInput.h"

void VimbleFeature::SetAttackPower(float coef) {
    if (progression_detail::AcceptFeatureInput(coef, "VimbleFeature.SetAttackPower")) _attackDamage = _baseAttackDamage + coef;
}

void VimbleFeature::ChangeAttackPower(float effectCoef) {
    if (progression_detail::AcceptFeatureInput(effectCoef, "VimbleFeature.ChangeAttackPower")) _attackDamage += effectCoef;
}
