#pragma once

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Assets.h"
#include "game/creatures/LevelableCatchorb.h"
#include "game/runner/shooting/ITargetable.h"
#include "game/shell/AudiosSO.h"

namespace engine {
class Collider;
}

namespace Tavrin::Game::Scripts {

// A capture orb on the track. Hits count against the damage its level needs and raise its level
// up to the top; its level and progress give the level of the creature it would yield. The
// character running into it sends it to the conveyor belt when that creature beats the weakest
// of the queue, and shrinks it away otherwise.
class CollectableCatchorbBehavior : public engine::Component, public ITargetable {
public:
    static constexpr float kShrinkScale = 0.01f;
    static constexpr float kShrinkDuration = 0.5f;

    // After every processed hit, with the power left over after the level-ups.
    engine::Event<float> TookDamage;
    engine::Event<> ChangedLevel;
    engine::Event<bool> ChangedActive;
    engine::Event<> SentToBelt;

    void OnFirstFrame() override;
    void OnVolumeEntered(engine::Collider& other) override;

    // Ignored while inactive or at the top level; calls onFinished at the end of a processed hit.
    void TakeDamage(float power, std::function<void()> onFinished) override;
    engine::Vec3 GetExplosionPosition() const override;
    // Nothing asks a Catchorb; it never counts as dead.
    bool IsDead() const override { return false; }

    // The remaining damage becomes the current level's requirement.
    virtual void Initialize();
    // The remaining damage becomes the new level's requirement.
    virtual void OnLevelUp();

    int GetMonlingLevel() const;
    // 0 at the start of a level, 1 with no damage left; 0 where the level has no usable requirement.
    float GetProgressToLevel() const;
    void LevelUp();
    void SendItemToBelt();
    void SetIsActive(bool isActive);

    bool GetIsActive() const { return _isActive; }
    int GetLevel() const { return _catchorbLevel; }
    void SetDamageToNextLevel(float damage) { _damageRemainingToNextLevel = damage; }
    float GetDamageRemainingToNextLevel() const { return _damageRemainingToNextLevel; }
    int GetMaxLevel() const { return _catchorbMaxLevel; }

    // The requirement of a level (counted from 1); 0 when the list has no usable entry for it.
    float RequirementOf(int level) const;
    // The highest level the requirement list can carry: the top level, or lower when the list is
    // short or holds a requirement of 0 or less (the levels from there on can't be reached).
    int UsableTopLevel() const;

    // For Catchorbs built in code.
    void SetLevelableCatchorbs(std::vector<LevelableCatchorb> levels) { _levelableCatchorbs = std::move(levels); }
    void SetCatchorbLevel(int level) { _catchorbLevel = level; }
    void SetCatchorbMaxLevel(int level) { _catchorbMaxLevel = level; }
    void SetCollider(engine::BoxCollider* collider) { _collider = collider; }
    void SetExplosionTransform(engine::Object* at) { _explosionTransform = at; }
    void SetAudioData(engine::AssetRef<AudiosSO> audio) { _audioData = std::move(audio); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_audioData", _audioData);
        ar.Field("_explosionTransform", _explosionTransform);
        ar.Field("_collider", _collider);
        ar.Field("_levelableCatchorbs", _levelableCatchorbs);
        ar.Field("_catchorbLevel", _catchorbLevel);
        ar.Field("_catchorbMaxLevel", _catchorbMaxLevel);
        ar.Field("_damageRemainingToNextLevel", _damageRemainingToNextLevel);
        ar.Field("_isActive", _isActive);
        if (!ar.Reading()) return;
        // Every level up to the top is looked up by index.
        if (_catchorbMaxLevel < 1)
            ar.Fail(fmt::format("_catchorbMaxLevel: must be at least 1, got {0}", _catchorbMaxLevel));
        else if (static_cast<int>(_levelableCatchorbs.size()) < _catchorbMaxLevel)
            ar.Fail(fmt::format("_levelableCatchorbs: needs a requirement for each of the {0} levels, got {1}",
                                _catchorbMaxLevel, _levelableCatchorbs.size()));
        else if (_catchorbLevel < 1 || _catchorbLevel > _catchorbMaxLevel)
            ar.Fail(fmt::format("_catchorbLevel: must be from 1 to {0}, got {1}", _catchorbMaxLevel, _catchorbLevel));
    }

private:
    // Warns once about a requirement list that can't carry the Catchorb to its top level.
    void CheckRequirements();

    engine::AssetRef<AudiosSO> _audioData;
    engine::Ref<engine::Object> _explosionTransform;
    engine::Ref<engine::BoxCollider> _collider;
    std::vector<LevelableCatchorb> _levelableCatchorbs;
    int _catchorbLevel = 1;
    int _catchorbMaxLevel = 10;
    float _damageRemainingToNextLevel = 100;
    bool _isActive = true;
    bool _checkedRequirements = false;
};

}  // namespace Tavrin::Game::Scripts
