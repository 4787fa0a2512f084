#pragma once

// Coins paid for one collected coin.
class IncomeFeature {
public:
    float Income() const { return _income; }
    void SetIncome(float coef);

private:
    float _income = 0;
};
