/*
 * Stores the shot power; a non-finite input keeps the last accepted value, initially 1.
 */
#include "game/progression/AttackPowerFeature.h"

#include "game/progression/FeatureInput.h"

void AttackPowerFeature::SetAttackPower(float coef) {
    if (progression_detail::AcceptFeatureInput(coef, "AttackPowerFeature.SetAttackPower")) _attackPower = coef;
}
