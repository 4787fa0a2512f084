#pragma once

// How far the character's shots travel.
class RangeFeature {
public:
    float AttackRange() const { return _attackRange; }
    // Gates change the range by a share of their coefficient.
    void ChangeRange(float effectCoef);
    // Back to the base range, at each level start.
    void SetupRange() { _attackRange = _baseRange; }

private:
    float _attackRange = 0;
    float _baseRange = 20;
    float _effectCoefMultiplier = 0.066f;
};
