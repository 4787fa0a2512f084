#pragma once

// Power of the character's shots, set from the tier stats.
class AttackPowerFeature {
public:
    float AttackPower() const { return _attackPower; }
    void SetAttackPower(float coef);

private:
    float _attackPower = 1;
};
