/*
 * Adds 0.066 of an accepted coefficient to the attack range, so 10 adds 0.66.
 */
#include "game/progression/RangeFeature.h"

#include "game/progression/FeatureInput.h"

void RangeFeature::ChangeRange(float effectCoef) {
    if (progression_detail::AcceptFeatureInput(effectCoef, "RangeFeature.ChangeRange"))
        _attackRange += _effectCoefMultiplier * effectCoef;
}
