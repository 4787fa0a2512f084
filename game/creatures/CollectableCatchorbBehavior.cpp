/*
 * Levels a Catchorb up by hits and captures it when the player touches it. TakeDamage pays the
 * power into the current level's requirement, and what remains gives the progress from which
 * GetMonlingLevel works out the creature's level. OnVolumeEntered compares that level with the
 * player's weakest creature and either sends the Catchorb to the belt or shrinks it. Hits and
 * touches do nothing while _isActive is false.
 */
#include "game/creatures/CollectableCatchorbBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/creatures/Constants.h"
#include "game/creatures/ConveyorBeltController.h"
#include "game/runner/character/PlayerController.h"
#include "game/shell/AudioPlayer.h"

namespace Tavrin::Game::Scripts {

using Models::Constants;

void CollectableCatchorbBehavior::OnFirstFrame() { Initialize(); }

void CollectableCatchorbBehavior::Initialize() {
    // Comes first because it may raise _catchorbLevel to 1, and the requirement is looked up by
    // that level.
    CheckRequirements();
    _damageRemainingToNextLevel = RequirementOf(_catchorbLevel);
}

void CollectableCatchorbBehavior::CheckRequirements() {
    if (_checkedRequirements) return;
    _checkedRequirements = true;
    if (_catchorbLevel < 1) {
        engine::Log::Warning(
            fmt::format("{0}: _catchorbLevel {1} is below 1; it starts at level 1", ToString(), _catchorbLevel));
        _catchorbLevel = 1;
    }
    const int top = UsableTopLevel();
    if (top >= _catchorbMaxLevel) return;
    if (top < 1)
        engine::Log::Warning(fmt::format(
            "{0}: _levelableCatchorbs has no usable requirement for level 1 (entries must be greater than 0); "
            "hits can't level it",
            ToString()));
    else
        engine::Log::Warning(fmt::format(
            "{0}: _levelableCatchorbs carries {1} of the {2} levels (an entry is missing or not greater than 0); "
            "it levels up to {1} only",
            ToString(), top, _catchorbMaxLevel));
}

float CollectableCatchorbBehavior::RequirementOf(int level) const {
    // Level 1 is entry 0. A result of 0 means no usable requirement: the entry is missing, not
    // positive, NaN or infinite.
    if (level < 1 || level > static_cast<int>(_levelableCatchorbs.size())) return 0;
    const float required = _levelableCatchorbs[static_cast<std::size_t>(level - 1)].damageRequiredToLevel;
    return required > 0 && std::isfinite(required) ? required : 0.0f;
}

int CollectableCatchorbBehavior::UsableTopLevel() const {
    // Counts up to the first gap: with a maximum of 4, requirements of 10, 20, 0 and 40 give 2.
    int usable = 0;
    while (usable < _catchorbMaxLevel && RequirementOf(usable + 1) > 0) ++usable;
    return usable;
}

void CollectableCatchorbBehavior::TakeDamage(float power, std::function<void()> onFinished) {
    const int top = UsableTopLevel();
    // A hit refused here makes no sound, raises no event and never calls onFinished.
    if (!_isActive || _catchorbLevel >= top) return;
    if (!std::isfinite(power)) {
        engine::Log::Warning(fmt::format("{0}: a hit of power {1} is ignored", ToString(), power));
        return;
    }
    if (AudioPlayer* audio = AudioPlayer::instance())
        if (auto clips = _audioData.Get()) audio->PlayAudio(clips->GetVimblesphereHitClip(), 1.0f, false);

    // Say 10 is left, the hit is 25 and the next level, not the top one, needs 20: 10 - 25 is
    // below 0, so the power drops to 15, the level goes up and 20 - 15 leaves 5. A remainder of
    // exactly 0 doesn't level up yet.
    float remaining = _damageRemainingToNextLevel - power;
    while (remaining < 0 && _catchorbLevel < top) {
        // Only the whole part of the damage the level still needed is used up; the fraction goes free.
        power -= std::trunc(_damageRemainingToNextLevel);
        LevelUp();
        remaining = _damageRemainingToNextLevel - power;
    }
    // At the top level the progress stays at 0.
    if (_catchorbLevel >= top) remaining = RequirementOf(_catchorbLevel);
    _damageRemainingToNextLevel = remaining;
    // Carries the power left after the levels it paid for, 15 in the example above, not the full
    // hit.
    TookDamage.Raise(power);
    if (onFinished) onFinished();
}

engine::Vec3 CollectableCatchorbBehavior::GetExplosionPosition() const {
    const engine::Object* at = _explosionTransform.Get();
    return (at ? at->GetTransform() : GetTransform()).Position();
}

float CollectableCatchorbBehavior::GetProgressToLevel() const {
    const float required = RequirementOf(_catchorbLevel);
    if (required <= 0) return 0;
    // A negative hit raises the remaining damage above the requirement; the fill stays within 0..1.
    const float progress = (required - _damageRemainingToNextLevel) / required;
    return std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
}

int CollectableCatchorbBehavior::GetMonlingLevel() const {
    const float progress = GetProgressToLevel();
    // A remaining damage set from outside may be anything; the creature level must stay a number.
    const double steps = std::isfinite(progress) ? std::floor(static_cast<double>(progress) * 5.0) : 0.0;
    // Each full fifth of the progress adds one: at Catchorb level 1, a progress of 0.75 gives
    // floor(3.75) = 3. The clamps keep the sum within int, since converting a double outside that
    // range is undefined.
    const double level = static_cast<double>(_catchorbLevel - 1) * Constants::CatchorbMonlingLevelMultiplier +
                         std::clamp(steps, -1e9, 1e9);
    return static_cast<int>(std::clamp(level, -1e9, 1e9));
}

void CollectableCatchorbBehavior::LevelUp() {
    ++_catchorbLevel;
    // Refills the requirement before ChangedLevel goes out, so listeners read the new level with
    // its own remaining damage; the loop in TakeDamage relies on this refill too.
    OnLevelUp();
    ChangedLevel.Raise();
}

void CollectableCatchorbBehavior::OnLevelUp() { _damageRemainingToNextLevel = RequirementOf(_catchorbLevel); }

void CollectableCatchorbBehavior::OnVolumeEntered(engine::Collider& other) {
    if (!_isActive || !other.CompareTag("Player")) return;
    const PlayerController* player = other.GetComponent<PlayerController>();
    if (!player) {
        engine::Log::Warning(fmt::format("{0}: '{1}' is tagged Player but has no PlayerController; not captured",
                                         ToString(), other.GetObject().Name()));
        return;
    }
    // The Catchorb must be strictly stronger than the weakest creature; at equal levels it shrinks
    // instead.
    if (player->GetWeakestMonlingLevel() < GetMonlingLevel()) {
        SendItemToBelt();
        SetIsActive(false);
        return;
    }
    engine::Tweens::ScaleTo(GetTransform(), kShrinkScale, kShrinkDuration);
}

void CollectableCatchorbBehavior::SendItemToBelt() {
    ConveyorBeltController* belt = ConveyorBeltController::instance();
    if (!belt) {
        engine::Log::Warning(fmt::format("{0}: no conveyor belt; the Catchorb stays where it is", ToString()));
        return;
    }
    belt->MoveItemToBelt(&GetTransform());
    SentToBelt.Raise();
}

void CollectableCatchorbBehavior::SetIsActive(bool isActive) {
    // Set before the event and even without a collider, since hits and touches check this flag
    // themselves.
    _isActive = isActive;
    if (engine::BoxCollider* collider = _collider.Get())
        collider->SetEnabled(isActive);
    else
        engine::Log::Warning(fmt::format("{0}: _collider is missing", ToString()));
    ChangedActive.Raise(isActive);
}

}  // namespace Tavrin::Game::Scripts
