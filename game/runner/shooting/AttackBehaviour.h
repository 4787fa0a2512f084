#pragma once

#include <string>
#include <string_view>

class PlayerConfiguration;
class PlayerBulletController;

// The character's shot maker: one pooled forward bullet per attack event, armed with the
// current attack power, range and colour.
class AttackBehaviour {
public:
    static constexpr std::string_view kPrimalBullet = "PrimalBullet";
    static constexpr std::string_view kAdvancedBullet = "AdvancedBullet";

    // The configuration belongs to the character's controller, which owns this shot maker too.
    explicit AttackBehaviour(PlayerConfiguration& playerConfig) : _playerConfig(&playerConfig) {}
    virtual ~AttackBehaviour() = default;
    AttackBehaviour(const AttackBehaviour&) = delete;
    AttackBehaviour& operator=(const AttackBehaviour&) = delete;

    // The attack-power feature's value (0 without the feature controller).
    virtual float GetPower() const;
    // The range feature's value (0 without the feature controller).
    virtual float GetAttackRange() const;
    float GetDefaultRange() const { return GetAttackRange(); }
    // "AdvancedBullet" above experience tier 5, else "PrimalBullet".
    std::string_view GetExplosionParticleTag() const;
    static std::string_view ParticleTagForTier(int tier) { return tier > 5 ? kAdvancedBullet : kPrimalBullet; }

    void Attack();
    // The armed bullet, or null when there was nothing to fire (no spawn point, no bullet for the
    // tag, no feature values).
    PlayerBulletController* Shoot();

    void SetBulletTag(std::string bulletTag) { _bulletTag = std::move(bulletTag); }
    const std::string& BulletTag() const { return _bulletTag; }
    bool CanAttack() const { return _canAttack; }
    PlayerConfiguration& PlayerConfig() const { return *_playerConfig; }

private:
    PlayerConfiguration* _playerConfig;
    std::string _bulletTag;
    bool _canAttack = true;
};
