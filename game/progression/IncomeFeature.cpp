/*
 * Stores the income; a non-finite input leaves it unchanged.
 */
#include "game/progression/IncomeFeature.h"

#include "game/progression/FeatureInput.h"

void IncomeFeature::SetIncome(float coef) {
    if (progression_detail::AcceptFeatureInput(coef, "IncomeFeature.SetIncome")) _income = coef;
}
