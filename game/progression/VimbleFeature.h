#pragma once

// The companions' attack damage: a base plus the companion upgrade's coefficient.
class VimbleFeature {
public:
    float AttackDamage() const { return _attackDamage; }
    void SetAttackPower(float coef);
    void ChangeAttackPower(float effectCoef);

private:
    float _attackDamage = 0;
    float _baseAttackDamage = 1.5f;
};
