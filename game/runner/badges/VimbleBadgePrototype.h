/*
 * Declares a shootable target that is both an engine component and an ITargetable. The engine
 * drives it through the lifecycle overrides, while shooters use the damage, position and death
 * calls. Its settings come from Fields for scene data or from Setup and SetVisuals for code, and
 * both routes fill the same members. Grade, index, health and experience budget are runtime state
 * that moves on together when a badge breaks.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Image.h"
#include "game/runner/badges/Badge.h"
#include "game/runner/badges/BadgeStatsSO.h"
#include "game/runner/shooting/ITargetable.h"
#include "game/shell/AudiosSO.h"

// A stack of nested badges the character shoots for experience. The front badge heals over time
// (faster once hits pause), pays experience per hit up to a budget, and breaks at 0 health; the
// next, one grade higher, takes its place. The target goes once the last badge's pieces are gone.
class VimbleBadgePrototype : public engine::Component, public ITargetable {
public:
    // These four shape the scale punch that HitAnimation plays on the front badge.
    static constexpr float kPunchScale = 0.15f;
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr float kPunchVibrato = 10.0f;
    static constexpr float kPunchElasticity = 1.0f;

    // Loads the stats and sets the first badge's health; the badges themselves do not exist until
    // OnFirstFrame.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // onFinished is not called.
    void TakeDamage(float power, std::function<void()> onFinished) override;
    engine::Vec3 GetExplosionPosition() const override;
    // Also true when no badge could be built, so an empty target counts as dead from its first
    // frame.
    bool IsDead() const override { return _hasBroken; }

    void UpdateBadgeStats();
    void CreateBadges();
    void SortBadgeParents();
    void Heal();
    void Animate();
    void UpdateInverseHealthBar();
    void SpawnDamageText(float damageToPresent);
    void HitAnimation();
    void BreakBadge();
    void RewardXP(float power);
    // Only computes the amount; RewardXP is what takes it from the budget and pays it out.
    float CalculateExpToGive(float power) const;
    void DeactivateBadge();
    void SetUIVisualsActive(bool isActive);
    // Affects the front badge alone, unlike the call below, which makes the pieces of every badge
    // kinematic.
    void SetRigidbodiesKinematic(bool isKinematic);
    void SetAllRigidbodiesKinematic();
    // Has to be run as a routine: it yields a frame between steps and needs a _returnPiecesSpeed
    // above zero to bring displaced pieces home.
    engine::Routine ReturnToInitialPositions();

    int BadgeGrade() const { return _badgeGrade; }
    int CurrentBadgeIndex() const { return _currentBadgeIndex; }
    float MaxHealth() const { return _maxHealth; }
    float CurrentHealth() const { return _currentHealth; }
    float MaxGainableExperience() const { return _maxGainableExperience; }
    // The current velocity, including the increases of the grades reached so far, but not the
    // faster multiplier.
    float HealVelocity() const { return _startinghealVelocity; }
    engine::Vec3 BaseScale() const { return _baseScale; }
    std::size_t BadgeCount() const { return _badges.size(); }
    // Null for an index past the end. The target keeps ownership of the badge.
    const Badge* GetBadge(std::size_t i) const { return i < _badges.size() ? _badges[i].get() : nullptr; }

    // For targets built in code.
    struct Tuning {
        // The defaults here equal those of the members below, so an untouched Tuning behaves like
        // scene data that sets none of these values. Change both together.
        float xpMultiplier = 1.2f;
        float startingHealVelocity = 0;
        float healingVelocityIncreasePerLevel = 0;
        float fasterHealingVelocityMultiplier = 1;
        float timeBeforeFasterHealing = 1;
        float durationOfPieces = 0;
        float explosionForceAmount = 0;
        float returnPiecesSpeed = 0;
        float breakingPointFactor = 0;
    };
    void Setup(engine::AssetRef<BadgeStatsSO> stats, std::vector<engine::Ref<engine::Object>> badgeParents,
               const Tuning& tuning);
    void SetVisuals(engine::Image* filler, engine::Object* canvasObject, engine::DamageNumberEffect* takeHitVFX,
                    engine::Object* damageTextSpawnPos, engine::Object* explosionTransform);

    // The strings are the names used by the data, so renaming one cuts it off from values stored
    // under the old name. Grade, health and index are not listed and start from their defaults.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_audioData", _audioData);
        ar.Field("_explosionTransform", _explosionTransform);
        ar.Field("_badgeStats", _badgeStats);
        ar.Field("_xpMultiplier", _xpMultiplier);
        ar.Field("_badgeParents", _badgeParents);
        ar.Field("_fillerImage", _fillerImage);
        ar.Field("_canvasObject", _canvasObject);
        ar.Field("_takeHitVFX", _takeHitVFX);
        ar.Field("_damageTextSpawnPos", _damageTextSpawnPos);
        ar.Field("_startinghealVelocity", _startinghealVelocity);
        ar.Field("_healingVelocityIncreasePerLevel", _healingVelocityIncreasePerLevel);
        ar.Field("_fasterHealingVelocityMultiplier", _fasterHealingVelocityMultiplier);
        ar.Field("_timeIntervalBetweenTwoHitsBeforeAccelerateHealing",
                 _timeIntervalBetweenTwoHitsBeforeAccelerateHealing);
        ar.Field("_hitFrequency", _hitFrequency);
        ar.Field("_durationOfPieces", _durationOfPieces);
        ar.Field("_explosionForceAmount", _explosionForceAmount);
        ar.Field("_returnPiecesSpeed", _returnPiecesSpeed);
        ar.Field("_breakingPointFactor", _breakingPointFactor);
    }

private:
    Badge* Front() const;
    engine::Object* FrontParent() const;
    float FrameTime() const { return GetWorld().GetTime().DeltaTime(); }

    engine::AssetRef<AudiosSO> _audioData;
    engine::Ref<engine::Object> _explosionTransform;
    engine::AssetRef<BadgeStatsSO> _badgeStats;
    float _xpMultiplier = 1.2f;
    // Starts at 0 and rises by one with each badge that has a successor; it selects the health and
    // the budget.
    int _badgeGrade = 0;
    // Experience the current badge can still pay, kept at zero or above by RewardXP.
    float _maxGainableExperience = 0;
    // Ordered from the outermost badge, which is shot first, to the innermost.
    std::vector<engine::Ref<engine::Object>> _badgeParents;
    engine::Ref<engine::Image> _fillerImage;
    engine::Ref<engine::Object> _canvasObject;
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    engine::Ref<engine::Object> _damageTextSpawnPos;
    float _maxHealth = 0;
    // Holds the configured value at first, then grows in place as grades go up.
    float _startinghealVelocity = 0;
    float _healingVelocityIncreasePerLevel = 0;
    float _fasterHealingVelocityMultiplier = 1;
    // Seconds without a hit that must pass before the faster multiplier applies.
    float _timeIntervalBetweenTwoHitsBeforeAccelerateHealing = 1;
    float _hitFrequency = 0;
    float _durationOfPieces = 0;
    float _explosionForceAmount = 0;
    float _returnPiecesSpeed = 0;
    float _breakingPointFactor = 0;
    // Set when the last badge breaks or none was built; it stops OnFrame and lets DeactivateBadge
    // act.
    bool _hasBroken = false;
    float _currentHealth = 0;
    std::vector<std::unique_ptr<Badge>> _badges;
    // Kept inside the list after the last break, so it still names the last badge.
    int _currentBadgeIndex = 0;
    // The front badge's resting scale, which each hit restores before punching.
    engine::Vec3 _baseScale{1};
    // Stays at 0 until _hasHit is set, and every hit puts it back to 0.
    float _timePassedLasthit = 0;
    bool _hasHit = false;
    // Loaded once at creation: hits and grade changes read it often.
    std::shared_ptr<BadgeStatsSO> _stats;
};
