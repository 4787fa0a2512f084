#pragma once

// What an experience tier gives the character (a data asset).
class TierStatsSO {
public:
    float AttackSpeedMultiplier() const { return _attackSpeedMultiplier; }
    float AttackPower() const { return _attackPower; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_attackSpeedMultiplier", _attackSpeedMultiplier);
        ar.Field("_attackPower", _attackPower);
    }

private:
    float _attackSpeedMultiplier = 0;
    float _attackPower = 0;
};
