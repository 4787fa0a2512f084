/*
 * Runs a stack of badges as one target: hits lower the front badge's health, frames restore it,
 * and a break moves on to the next. OnCreate has to run first, as it loads the stats and sets the
 * health; OnFirstFrame then builds and nests the badges. After that OnFrame heals, moves the
 * pieces and updates the bar, while TakeDamage handles the hits. Most steps reach the badge
 * through Front, which resolves _currentBadgeIndex, and _hasBroken ends the frame work when no
 * badge is left.
 */
#include "game/runner/badges/VimbleBadgePrototype.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/progression/FeatureController.h"
#include "game/shell/AudioPlayer.h"

// Call this before OnCreate, which loads the stats once; the parents are read on the first frame.
void VimbleBadgePrototype::Setup(engine::AssetRef<BadgeStatsSO> stats,
                                 std::vector<engine::Ref<engine::Object>> badgeParents, const Tuning& tuning) {
    _badgeStats = std::move(stats);
    _badgeParents = std::move(badgeParents);
    _xpMultiplier = tuning.xpMultiplier;
    _startinghealVelocity = tuning.startingHealVelocity;
    _healingVelocityIncreasePerLevel = tuning.healingVelocityIncreasePerLevel;
    _fasterHealingVelocityMultiplier = tuning.fasterHealingVelocityMultiplier;
    _timeIntervalBetweenTwoHitsBeforeAccelerateHealing = tuning.timeBeforeFasterHealing;
    _durationOfPieces = tuning.durationOfPieces;
    _explosionForceAmount = tuning.explosionForceAmount;
    _returnPiecesSpeed = tuning.returnPiecesSpeed;
    _breakingPointFactor = tuning.breakingPointFactor;
}

// Each pointer may be null: its effect is then skipped, and the explosion position falls back to
// the target's own transform.
void VimbleBadgePrototype::SetVisuals(engine::Image* filler, engine::Object* canvasObject,
                                      engine::DamageNumberEffect* takeHitVFX, engine::Object* damageTextSpawnPos,
                                      engine::Object* explosionTransform) {
    _fillerImage = filler;
    _canvasObject = canvasObject;
    _takeHitVFX = takeHitVFX;
    _damageTextSpawnPos = damageTextSpawnPos;
    _explosionTransform = explosionTransform;
}

void VimbleBadgePrototype::OnCreate() {
    _stats = _badgeStats.Get();
    if (!_stats) engine::Log::Warning(fmt::format("{0}: _badgeStats is not set; the badges get no health", ToString()));
    UpdateBadgeStats();
}

void VimbleBadgePrototype::OnFirstFrame() {
    CreateBadges();
    // Nesting must follow creation. A badge collects the rigid bodies below its parent, so nesting
    // first would give the outer badge the inner badges' pieces too.
    SortBadgeParents();
    if (engine::Object* front = FrontParent()) _baseScale = front->GetTransform().LocalScale();
}

void VimbleBadgePrototype::OnFrame() {
    if (_hasBroken) return;
    // Healing comes first so that the pieces and the bar show this frame's health.
    Heal();
    Animate();
    UpdateInverseHealthBar();
    // The clock starts with the first hit, so an untouched target does not build up time towards
    // faster healing.
    if (_hasHit) _timePassedLasthit += FrameTime();
}

// Call once per grade, because the heal velocity is added to rather than recomputed. From 5 with
// an increase of 2, grades 0, 1 and 2 give 5, 7 and 11.
void VimbleBadgePrototype::UpdateBadgeStats() {
    _startinghealVelocity += _healingVelocityIncreasePerLevel * static_cast<float>(_badgeGrade);
    _maxHealth = _stats ? _stats->GetMaxHealth(_badgeGrade) : 0.0f;
    _currentHealth = _maxHealth;
    // The first two grades pay out at most half their health in experience: 100 health gives a
    // budget of 50, but 100 from grade 2 on.
    _maxGainableExperience = _badgeGrade < 2 ? _maxHealth / 2 : _maxHealth;
}

void VimbleBadgePrototype::CreateBadges() {
    _badges.clear();
    _badges.reserve(_badgeParents.size());
    for (std::size_t i = 0; i < _badgeParents.size(); ++i) {
        engine::Object* parent = _badgeParents[i].Get();
        if (!parent) {
            engine::Log::Warning(fmt::format("{0}: _badgeParents[{1}] is not set; that badge is left out", ToString(), i));
            continue;
        }
        // Skipped parents leave no gap, so an index into _badges may differ from the one in
        // _badgeParents.
        _badges.push_back(std::make_unique<Badge>(*parent));
    }
    if (_badges.empty()) {
        // Nothing to shoot: the target counts as broken and leaves the screen alone.
        engine::Log::Warning(fmt::format("{0}: _badgeParents holds no badge", ToString()));
        _hasBroken = true;
    }
}

void VimbleBadgePrototype::SortBadgeParents() {
    for (std::size_t i = 0; i + 1 < _badges.size(); ++i) {
        engine::Object* outer = _badges[i]->Center();
        engine::Object* inner = _badges[i + 1]->Center();
        // This builds a chain in which each badge hangs below the one in front. Breaking a badge
        // hides only its mesh, so the badges nested under it stay active.
        if (outer && inner) inner->GetTransform().SetParent(outer);
    }
}

void VimbleBadgePrototype::Heal() {
    const bool faster = _timePassedLasthit > _timeIntervalBetweenTwoHitsBeforeAccelerateHealing;
    // At velocity 3, a 0.02 s frame restores 0.06 health, or 0.12 with a faster multiplier of 2.
    const float step = _startinghealVelocity * FrameTime() * (faster ? _fasterHealingVelocityMultiplier : 1.0f);
    _currentHealth = engine::math::MoveTowards(_currentHealth, _maxHealth, step);
}

void VimbleBadgePrototype::Animate() {
    if (Badge* front = Front()) front->Animate(_breakingPointFactor, _maxHealth, _currentHealth);
}

void VimbleBadgePrototype::UpdateInverseHealthBar() {
    engine::Image* filler = _fillerImage.Get();
    if (!filler) return;
    // The bar fills as health is lost: 30 of 100 health left gives 0.7. A maximum of zero leaves
    // it empty.
    filler->SetFillAmount(_maxHealth > 0 ? (_maxHealth - _currentHealth) / _maxHealth : 0.0f);
}

void VimbleBadgePrototype::TakeDamage(float power, std::function<void()> /*onFinished*/) {
    if (AudioPlayer* audio = AudioPlayer::instance()) {
        if (auto clips = _audioData.Get()) audio->PlayAudio(clips->GetBadgeHitClip(), 1.0f, false);
    }
    _hasHit = true;
    // Restarting the clock also drops healing back to its normal speed.
    _timePassedLasthit = 0;
    SpawnDamageText(power);
    _currentHealth -= power;
    // This must run before BreakBadge, which moves the index on, so that the punch lands on the
    // badge that was hit.
    HitAnimation();
    // Damage beyond the remaining health is not carried over, since the next badge starts at its
    // own maximum. With no stats the health is 0 and any positive hit breaks the badge.
    if (_currentHealth <= 0) BreakBadge();
    RewardXP(power);
}

engine::Vec3 VimbleBadgePrototype::GetExplosionPosition() const {
    const engine::Object* at = _explosionTransform.Get();
    return (at ? at->GetTransform() : GetTransform()).Position();
}

void VimbleBadgePrototype::SpawnDamageText(float damageToPresent) {
    engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    engine::Object* at = _damageTextSpawnPos.Get();
    if (!effect || !at) return;
    effect->Spawn(at->GetTransform().Position(), damageToPresent, &at->GetTransform());
}

void VimbleBadgePrototype::HitAnimation() {
    engine::Object* front = FrontParent();
    if (!front) return;
    engine::Transform& t = front->GetTransform();
    engine::Tweens::Kill(t);
    // The killed punch may have left the scale part way. Without this reset, rapid hits would
    // start from it and change the badge's size.
    t.SetLocalScale(_baseScale);
    engine::Tweens::PunchScale(t, engine::Vec3(kPunchScale), kPunchSeconds, kPunchVibrato, kPunchElasticity);
}

void VimbleBadgePrototype::BreakBadge() {
    if (Badge* front = Front()) {
        // The pieces shrink after a delay, so the callback holds a ref and checks that the target
        // still exists.
        engine::Ref<VimbleBadgePrototype> self(this);
        front->BreakBadge(_explosionForceAmount, _durationOfPieces, *this, [self] {
            if (VimbleBadgePrototype* target = self.Get()) target->DeactivateBadge();
        });
    }
    ++_currentBadgeIndex;
    if (_currentBadgeIndex < static_cast<int>(_badges.size())) {
        // HitAnimation resets to this scale, so it has to be read from the new front badge, after
        // the index has moved.
        if (engine::Object* next = FrontParent()) _baseScale = next->GetTransform().LocalScale();
        ++_badgeGrade;
        UpdateBadgeStats();
    } else {
        // With three badges the index has just become 3. Setting it back to 2 keeps Front on the
        // last badge, where ReturnToInitialPositions starts.
        _currentBadgeIndex = _badges.empty() ? 0 : static_cast<int>(_badges.size()) - 1;
        _hasBroken = true;
        SetUIVisualsActive(false);
    }
}

float VimbleBadgePrototype::CalculateExpToGive(float power) const {
    const FeatureController* features = FeatureController::instance();
    const ::ExperienceFeature* experience = features ? features->ExperienceFeature() : nullptr;
    const float tier = experience ? static_cast<float>(experience->Tier()) : 0.0f;
    const float budget = _maxGainableExperience > 0 ? _maxGainableExperience : 0.0f;
    // A multiplier of 1.2, tier 2 and power 10 give 24, cut to 15 if only 15 is left in the
    // budget. Without the experience feature the tier is 0 and so is the result.
    return engine::math::Clamp(_xpMultiplier * tier * power, 0.0f, budget);
}

void VimbleBadgePrototype::RewardXP(float power) {
    const FeatureController* features = FeatureController::instance();
    ::ExperienceFeature* experience = features ? features->ExperienceFeature() : nullptr;
    if (!experience) {
        engine::Log::Warning(fmt::format("{0}: no experience feature; the hit pays nothing", ToString()));
        return;
    }
    const float gain = CalculateExpToGive(power);
    // Each payment shrinks the badge's budget, so healing and further hits cannot earn more than
    // it allows.
    _maxGainableExperience = _maxGainableExperience - gain > 0 ? _maxGainableExperience - gain : 0.0f;
    experience->ChangeExperience(gain);
}

void VimbleBadgePrototype::DeactivateBadge() {
    // This is called once for each vanished piece. While badges remain in the stack, those calls
    // must not switch the target off.
    if (!_hasBroken) return;
    GetObject().SetActive(false);
    SetUIVisualsActive(false);
}

void VimbleBadgePrototype::SetUIVisualsActive(bool isActive) {
    if (engine::Object* canvas = _canvasObject.Get()) canvas->SetActive(isActive);
}

void VimbleBadgePrototype::SetRigidbodiesKinematic(bool isKinematic) {
    if (Badge* front = Front()) front->SetRigidbodiesKinematic(isKinematic);
}

void VimbleBadgePrototype::SetAllRigidbodiesKinematic() {
    for (auto& badge : _badges) badge->SetRigidbodiesKinematic(true);
}

engine::Routine VimbleBadgePrototype::ReturnToInitialPositions() {
    // Physics has to let go of the pieces first, or it would move them while they are being
    // placed.
    SetAllRigidbodiesKinematic();
    for (int i = _currentBadgeIndex; i >= 0; --i) {
        // This is only true for an empty stack, where the index is 0 and there is no badge to
        // return.
        if (i >= static_cast<int>(_badges.size())) continue;
        while (!_badges[static_cast<std::size_t>(i)]->ReturnInitialPosition(_returnPiecesSpeed))
            co_yield engine::NextFrame();
    }
    // The flag is cleared only once everything rests, so on a broken stack OnFrame does not move
    // the pieces during the return.
    _hasBroken = false;
    _currentBadgeIndex = 0;
    _currentHealth = _maxHealth;
}

// Gives null before the badges are built and for an empty stack, so callers must check it.
Badge* VimbleBadgePrototype::Front() const {
    if (_currentBadgeIndex < 0 || _currentBadgeIndex >= static_cast<int>(_badges.size())) return nullptr;
    return _badges[static_cast<std::size_t>(_currentBadgeIndex)].get();
}

engine::Object* VimbleBadgePrototype::FrontParent() const {
    Badge* front = Front();
    return front ? front->Center() : nullptr;
}
