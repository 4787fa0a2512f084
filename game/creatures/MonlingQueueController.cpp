/*
 * Runs the character's queue of pooled creatures and the rotation in which they attack in turn.
 * _monlingQueue and _places are parallel lists, so entries are rotated and erased in both
 * together. The rotation is one chain: attack, clip end, shrink, push forward, pop in, next
 * attack. Events and _chainStep link its steps, _cycleRunning tells that it is under way, and an
 * attack speed of 0 parks it in _pausedStep. A replacement comes in two parts:
 * ReplaceMonlingInsideQueue reserves the place while the old creature still stands there, and
 * ReplaceMonling makes the swap.
 */
#include "game/creatures/MonlingQueueController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace Tavrin::Game::Scripts {

using ::Game::Scripts::Models::PlayerData;
using Models::MonlingTagByLevel;

void MonlingQueueController::OnFirstFrame() {
    // Orbs jump into the queue at a section gate before they become creatures.
    GetTransform().ReserveChildren(GetTransform().ChildCount() + 32);
    ParentObject().GetTransform().ReserveChildren(ParentObject().GetTransform().ChildCount() + 32);
    UpgradeController::VimbleUpgraded.Add(&MonlingQueueController::OnVimbleUpgraded, this);
    // The creatures must all be spawned before InitializeQueue places them, since a slot depends
    // on the others in the queue.
    SpawnInitialMonlingSet();
    InitializeQueue();
    InitializeAttackSpeedFeature();
}

void MonlingQueueController::OnDisabled() {
    UpgradeController::VimbleUpgraded.Remove(&MonlingQueueController::OnVimbleUpgraded, this);
    StopListeningForSpeed();
    // The pending step and the attacker references go together, so nothing of the old chain can
    // resume and a later start finds _cycleRunning false.
    _chainStep.Kill();
    _pausedStep = PausedStep::None;
    _isOnAttackMode = false;
    _cycleRunning = false;
    _pendingAttacker = nullptr;
    _shrinkingAttacker = nullptr;
    if (!GetWorld().IsQuitting()) {
        ObjectPool* pool = ExistingPool();
        for (const auto& ref : _monlingQueue) {
            Monling* monling = ref.Get();
            if (!monling || !pool) continue;  // without the pool the creature is left alone
            // Their rotation tweens would otherwise go on shrinking objects the pool hands out again.
            engine::Tweens::Kill(monling->GetTransform());
            // A creature caught in its shrink or pop-in would otherwise reach its next user small.
            monling->GetTransform().SetLocalScale(engine::Vec3(1));
            monling->SetIsRunning(false);
            GiveBack(*monling);
        }
    }
    // They belong to the pool now.
    _monlingQueue.clear();
    _places.clear();
}

// --- spawning ---------------------------------------------------------------------------------

// Both through the scene-wide registration: a look through the world per spawn made long queues
// quadratic.
ObjectPool* MonlingQueueController::ExistingPool() const { return ObjectPool::Existing(); }

engine::Object& MonlingQueueController::ParentObject() {
    if (engine::Object* parent = _parentTransform.Get()) return *parent;
    return GetObject();
}

int MonlingQueueController::CreatureUpgradeLevel() const {
    const UpgradeController* upgrades = UpgradeController::Existing();
    return upgrades ? upgrades->GetUpgradeLevel(EFeature::VimbleUpgrade) : 0;
}

MonlingQueueController::Monling* MonlingQueueController::SpawnMonling(int level) {
    std::string tag;
    try {
        tag = MonlingTagByLevel::GetMonlingTagByLevel(level);
    } catch (const Models::MonlingTagKeyError& e) {
        engine::Log::Warning(fmt::format("{0}: {1}; no creature spawned", ToString(), e.what()));
        return nullptr;
    }
    ObjectPool* pool = ExistingPool();
    if (!pool) {
        engine::Log::Warning(fmt::format("{0}: no ObjectPool in the scene; no \"{1}\" creature", ToString(), tag));
        return nullptr;
    }
    engine::Object* object = pool->SpawnFromPool(tag, &ParentObject(), true);
    if (!object) return nullptr;
    auto* monling = object->GetComponent<Monling>();
    if (!monling) {
        engine::Log::Warning(fmt::format("{0}: the \"{1}\" object '{2}' has no BaseMonlingBehavior", ToString(), tag,
                                         object->Name()));
        pool->ReturnToPool(tag, object);
        return nullptr;
    }
    // The creature carries its tag so that GiveBack can name the right rotation even after its
    // level has changed.
    monling->SetPoolTag(tag);
    monling->PrepareForUse();
    return monling;
}

void MonlingQueueController::GiveBack(Monling& monling) {
    ObjectPool* pool = ExistingPool();
    if (!pool) return;
    monling.StopForPool();
    engine::Object& object = monling.GetObject();
    // Moved under the pool's object first, or it would be destroyed along with the parent it had
    // in the queue.
    object.GetTransform().SetParent(&pool->GetObject(), true);
    // Taken out under a parent, it left its tag's rotation and must be put back into it.
    if (!monling.PoolTag().empty()) pool->ReturnToPool(monling.PoolTag(), &object);
    // With the tag cleared, a second call can't put the object into its rotation twice.
    monling.SetPoolTag({});
    object.SetActive(false);
}

void MonlingQueueController::SpawnFirstMonling() {
    const bool storeReady = Plugins::QorvStats::PlayerStats::IsInitialized();
    if (!storeReady) engine::Log::Warning(ToString() + ": the stat store is not initialised; no captured final creature");
    // PlayerData is asked only once the store is ready; otherwise the first creature is an
    // ordinary one at the upgrade level.
    const bool boss = storeReady && PlayerData::Instance().HasCapturedFinalMonster();
    const int level = boss ? PlayerData::Instance().CapturedFinalMonsterLevel() : CreatureUpgradeLevel();
    Monling* monling = SpawnMonling(level);
    if (!monling) return;
    monling->SetLevel(level);
    monling->SetIsMonlingBoss(boss);
    monling->SetModelActive(false);
    _monlingQueue.emplace_back(monling);
}

void MonlingQueueController::SpawnInitialMonlingSet() {
    _monlingQueue.clear();
    _places.clear();
    // One more than is shown: with 5 to show, indices 0 to 4 are visible and index 5 is the hidden
    // reserve that takes the place freed by an attacker.
    _monlingQueue.reserve(static_cast<std::size_t>(_monlingCountToShow) + 1);
    SpawnFirstMonling();
    for (int i = 0; i < _monlingCountToShow; ++i) {
        const int level = CreatureUpgradeLevel();
        Monling* monling = SpawnMonling(level);
        if (!monling) continue;
        monling->SetLevel(level);
        monling->SetIsMonlingBoss(false);
        monling->SetModelActive(false);
        _monlingQueue.emplace_back(monling);
    }
    // Sized after the spawning, because a failed spawn adds no entry and the two lists must match
    // in length.
    _places.resize(_monlingQueue.size());
    HandlePositionWithPlayer();
}

void MonlingQueueController::InitializeQueue() {
    for (int i = 0; i < static_cast<int>(_monlingQueue.size()); ++i) {
        Monling* monling = StandingAt(i);
        if (!monling) continue;
        if (i < _monlingCountToShow) {
            monling->SetModelActive(true);
            monling->GetTransform().SetLocalPosition(SlotPosition(i));
        }
        // Recorded for the reserve as well: home is where a creature that replaces this one is
        // put.
        _places[static_cast<std::size_t>(i)].home = monling->GetTransform().LocalPosition();
        monling->GetTransform().SetLocalScale(engine::Vec3(1));
    }
}

void MonlingQueueController::InitializeAttackSpeedFeature() {
    _featureController = GetWorld().FindFirst<FeatureController>();
}

float MonlingQueueController::AttackSpeedMultiplier() const {
    const FeatureController* features = _featureController.Get();
    // The controller may not have existed in the first frame, so a missing one is looked for again
    // on each call.
    if (!features) features = GetWorld().FindFirst<FeatureController>();
    if (!features || !features->IsInitialized()) {
        if (!_warnedNoFeatures)
            engine::Log::Warning(ToString() + ": no feature values; the creatures attack at the base speed");
        _warnedNoFeatures = true;
        return 1;
    }
    return features->AttackSpeedFeature()->MonlingAttackSpeedMultiplier();
}

// --- queries and replacements ----------------------------------------------------------------

MonlingQueueController::Monling* MonlingQueueController::StandingAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_monlingQueue.size())) return nullptr;
    return _monlingQueue[static_cast<std::size_t>(index)].Get();
}

// Answers as if the reserved swaps were done: a joining place gives its newcomer, or null if that
// is gone, while StandingAt gives the creature still in the entry.
MonlingQueueController::Monling* MonlingQueueController::MonlingAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_monlingQueue.size())) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (i < _places.size() && _places[i].joining) return _places[i].newcomer.Get();
    return _monlingQueue[i].Get();
}

int MonlingQueueController::IndexStanding(const Monling* monling) const {
    if (!monling) return -1;
    for (std::size_t i = 0; i < _monlingQueue.size(); ++i)
        if (_monlingQueue[i].Get() == monling) return static_cast<int>(i);
    return -1;
}

MonlingQueueController::Monling* MonlingQueueController::GetWeakestMonling() const {
    Monling* weakest = nullptr;
    int lowest = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(_monlingQueue.size()); ++i) {
        Monling* monling = MonlingAt(i);
        // The strict comparison lets the earliest of equals win: levels 4, 2, 2 give index 1. Once
        // a level 6 newcomer is reserved for that place the levels count as 4, 6, 2, so the next
        // search picks index 2.
        if (monling && (!weakest || monling->GetLevel() < lowest)) {
            weakest = monling;
            lowest = monling->GetLevel();
        }
    }
    return weakest;
}

bool MonlingQueueController::TryGetIndexOfMonling(const Monling* monling, int& index) const {
    index = -1;
    if (!monling) return false;
    for (int i = 0; i < static_cast<int>(_monlingQueue.size()); ++i) {
        if (MonlingAt(i) == monling) {
            index = i;
            return true;
        }
    }
    return false;
}

void MonlingQueueController::ReplaceMonlingInsideQueue(Monling* newMonling, Monling* monlingToReplace) {
    int index = -1;
    // The search sees newcomers too, so a creature still on its way can itself be replaced; its
    // reservation is then overwritten.
    if (!newMonling || newMonling == monlingToReplace || !TryGetIndexOfMonling(monlingToReplace, index)) return;
    Place& place = _places[static_cast<std::size_t>(index)];
    place.joining = true;
    place.newcomer = newMonling;
}

// The entry is found by the new creature, not by the index its caller looked up when the swap
// began: the rotation may have moved it since.
void MonlingQueueController::ReplaceMonling(Monling* newMonling, Monling* monlingToReplace, int /*indexToReplace*/) {
    int index = -1;
    for (std::size_t i = 0; i < _places.size() && index < 0; ++i) {
        const Place& place = _places[i];
        if (!place.joining) continue;
        // With no new creature given, the match is a place whose newcomer has gone and whose old
        // creature is the one named.
        if (newMonling ? place.newcomer.Get() == newMonling
                       : !place.newcomer && StandingAt(static_cast<int>(i)) == monlingToReplace)
            index = static_cast<int>(i);
    }
    if (index < 0) {
        // Replaced in its turn before it was shown: it never joined, so it goes back unseen.
        if (newMonling && IndexStanding(newMonling) < 0) GiveBack(*newMonling);
        return;
    }
    Place& place = _places[static_cast<std::size_t>(index)];
    Monling* old = StandingAt(index);
    // _pendingAttacker is still playing its clip; _shrinkingAttacker has finished it and is on its
    // way out. Only replacing the first leaves the chain without its next step.
    const bool replacedPendingAttacker = old && old == _pendingAttacker.Get();
    const bool replacedAttacker = replacedPendingAttacker || (old && old == _shrinkingAttacker.Get());
    // Shown where the old one stood, or at its slot (the reserve too, which fills every place);
    // hidden in place of the attacker going away, as that one would have been.
    const bool show = !replacedAttacker;
    if (!old || !old->GetIsModelActive()) place.home = SlotPosition(index);
    if (replacedPendingAttacker) {
        // Put away, its clip would never end the cycle: the rotation goes on without it.
        old->CompletedAnimationCycle.Remove(&MonlingQueueController::ContinueAnimation, this);
        _pendingAttacker = nullptr;
    }
    // The delayed EndShrink then finds no attacker, leaves the newcomer alone and just pushes the
    // queue on.
    if (old && old == _shrinkingAttacker.Get()) _shrinkingAttacker = nullptr;
    // A creature put into the place it already holds must not go back to the pool while in use.
    if (old && old != newMonling) GiveBack(*old);
    // May be null; DropLostMonlings removes such an entry before the next attack.
    _monlingQueue[static_cast<std::size_t>(index)] = newMonling;
    place.joining = false;
    place.newcomer = nullptr;
    if (newMonling) {
        engine::Transform& t = newMonling->GetTransform();
        // What moved it under its old parent would go on in the new parent's space.
        engine::Tweens::Kill(t);
        newMonling->SetIsRunning(true);
        t.SetParent(&ParentObject(), true);
        t.SetLocalPosition(place.home);
        t.SetLocalScale(engine::Vec3(1));
        newMonling->SetModelActive(show);
        HandlePositionWithPlayer();
    }
    // Comes last, so the newcomer already stands in the queue when the slots are worked out.
    if (replacedPendingAttacker) PushQueueForward();
}

bool MonlingQueueController::ReplaceMonlingAtIndex(Monling* newMonling, int indexToReplace) {
    if (!newMonling || indexToReplace < 0 || indexToReplace >= static_cast<int>(_monlingQueue.size())) {
        engine::Log::Warning(fmt::format("{0}.ReplaceMonlingAtIndex: no creature or no place {1} in a queue of {2}",
                                         ToString(), indexToReplace, _monlingQueue.size()));
        return false;
    }
    // Taken by index: a creature that is gone can't be found by identity.
    Place& place = _places[static_cast<std::size_t>(indexToReplace)];
    // Marks the place as reserved, since ReplaceMonling looks for joining places and ignores the
    // index.
    place.joining = true;
    place.newcomer = newMonling;
    ReplaceMonling(newMonling, StandingAt(indexToReplace), indexToReplace);
    return true;
}

// Adds up the gaps between neighbours from the front: each step takes the back offset of the one
// ahead and the front offset of the next. With fronts of 1 and backs of 0.5, index 2 gives (0.5 +
// 1) + (0.5 + 1) = 3; index 0 gives 0, and an index past the end counts as the last.
float MonlingQueueController::GetOffsetsUntilIndex(int index) const {
    float offset = 0;
    const int last = std::min(index, static_cast<int>(_monlingQueue.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        if (const Monling* behind = StandingAt(k - 1)) offset += behind->GetOffsets().backOffset;
        if (const Monling* here = StandingAt(k)) offset += here->GetOffsets().frontOffset;
    }
    return offset;
}

void MonlingQueueController::HandlePositionWithPlayer() {
    float x = 0;
    // The widest creature decides for the whole queue: side offsets of 0.5, 1.2 and 0.8 give 1.2,
    // and the result is never below 0.
    for (const auto& ref : _monlingQueue)
        if (const Monling* monling = ref.Get()) x = std::max(x, monling->GetOffsets().sideOffset);
    engine::Transform& own = GetTransform();
    if (x == own.LocalPosition().x) return;
    // A newer shift replaces one still running, so the two never pull against each other.
    _sideTween.Kill();
    _sideTween = engine::Tweens::LocalMoveXTo(own, x, kSideShiftDuration).SetEase(engine::Ease::OutQuad);
}

// --- upgrades ---------------------------------------------------------------------------------

void MonlingQueueController::OnVimbleUpgraded(float) {
    const int level = CreatureUpgradeLevel();
    // The first level of a tier needs creatures of another tag, so the set is respawned; within a
    // tier only the level number changes. If a tier held 5 levels, level 10 would respawn and
    // level 11 would not.
    if (level % MonlingTagByLevel::kLevelsPerTier == 0) {
        ChangeMonlingSet(level);
        return;
    }
    for (const auto& ref : _monlingQueue)
        if (Monling* monling = ref.Get(); monling && !monling->GetIsMonlingBoss()) monling->SetLevel(level);
}

void MonlingQueueController::ChangeMonlingSet(int level) {
    for (int i = 0; i < static_cast<int>(_monlingQueue.size()); ++i) {
        Monling* old = StandingAt(i);
        // A captured final creature keeps its level and place through upgrades.
        if (old && old->GetIsMonlingBoss()) continue;
        const engine::Vec3 slot = SlotPosition(i);  // while the old creature still holds the entry
        Monling* fresh = SpawnMonling(level);
        if (!fresh) continue;  // the old creature keeps its place
        // Not before the new one exists, so a failed spawn never leaves a hole.
        if (old) GiveBack(*old);
        fresh->SetLevel(level);
        fresh->GetTransform().SetLocalPosition(slot);
        // A pooled object comes back as its last user left it: set what its place needs.
        fresh->GetTransform().SetLocalScale(engine::Vec3(1));
        fresh->SetIsMonlingBoss(false);
        fresh->SetModelActive(i < _monlingCountToShow);
        fresh->SetIsRunning(_monlingsRunning);
        _monlingQueue[static_cast<std::size_t>(i)] = fresh;
        _places[static_cast<std::size_t>(i)].home = slot;
    }
    // The loop passes over a captured final creature, so one at the reserve place is hidden here.
    if (Monling* reserve = StandingAt(_monlingCountToShow)) reserve->SetModelActive(false);
    HandlePositionWithPlayer();
}

// --- attack rotation --------------------------------------------------------------------------

void MonlingQueueController::StartMonlingAttackRoutine() {
    if (_isOnAttackMode) return;
    _isOnAttackMode = true;
    // A cycle still running picks the new mode up at its end: one chain only.
    if (!_cycleRunning) AttackWithFirstMonling();
    SetMonlingsRunning(true);
}

void MonlingQueueController::SetMonlingsRunning(bool running) {
    _monlingsRunning = running;
    for (const auto& ref : _monlingQueue)
        if (Monling* monling = ref.Get()) monling->SetIsRunning(running);
}

void MonlingQueueController::DropLostMonlings() {
    bool lost = false;
    // Goes backwards, so erasing an entry doesn't shift those still to be checked.
    for (std::size_t i = _monlingQueue.size(); i-- > 0;) {
        // An entry whose creature went but whose new one is still to show keeps its place.
        if (_monlingQueue[i] || _places[i].joining) continue;
        _monlingQueue.erase(_monlingQueue.begin() + static_cast<std::ptrdiff_t>(i));
        _places.erase(_places.begin() + static_cast<std::ptrdiff_t>(i));
        lost = true;
    }
    if (lost) engine::Log::Warning(ToString() + ": creatures of the queue were destroyed; the queue goes on without them");
}

MonlingQueueController::Monling* MonlingQueueController::GetFirstMonling() {
    if (_monlingQueue.empty()) return nullptr;
    // Turns A B C D into B C D A and returns A: the attacker moves to the end, and the former
    // reserve comes up one place. The places turn with it, so each home stays with its creature.
    std::rotate(_monlingQueue.begin(), _monlingQueue.begin() + 1, _monlingQueue.end());
    std::rotate(_places.begin(), _places.begin() + 1, _places.end());
    return _monlingQueue.back().Get();
}

void MonlingQueueController::AttackWithFirstMonling() {
    DropLostMonlings();
    Monling* attacker = nullptr;
    // Past an entry whose creature went and whose new one is not shown yet.
    for (std::size_t tries = 0; tries < _monlingQueue.size() && !attacker; ++tries) attacker = GetFirstMonling();
    // Reached after at most one full turn, when the queue is empty or holds no living creature.
    if (!attacker) {
        _cycleRunning = false;
        return;
    }
    _cycleRunning = true;
    _pendingAttacker = attacker;
    // Handler and references are in place before Attack, so a clip that ended within the call
    // would still be handled.
    attacker->CompletedAnimationCycle.Add(&MonlingQueueController::ContinueAnimation, this);
    attacker->Attack(AttackSpeedMultiplier());
}

void MonlingQueueController::ContinueAnimation(Monling* attacker) {
    if (!attacker) return;
    // Added anew for each attack, so without this a creature's second turn would continue the
    // chain twice.
    attacker->CompletedAnimationCycle.Remove(&MonlingQueueController::ContinueAnimation, this);
    if (attacker == _pendingAttacker.Get()) _pendingAttacker = nullptr;
    _shrinkingAttacker = attacker;
    RunShrink();
}

void MonlingQueueController::RunShrink() {
    const float m = AttackSpeedMultiplier();
    // At a speed of 0 a tween would never end: the rotation waits for a speed above 0 instead.
    if (!(m > 0)) {
        PauseRotation(PausedStep::Shrink);
        return;
    }
    Monling* attacker = _shrinkingAttacker.Get();
    if (!attacker || IndexStanding(attacker) < 0) {
        // It left the queue meanwhile; the new creature in its place is already hidden.
        EndShrink();
        return;
    }
    // Shrink and delay have the same length and time scale, so EndShrink comes as the shrink
    // finishes; a multiplier of 2 halves both.
    engine::Tweens::ScaleTo(attacker->GetTransform(), 0.2f, kShrinkDuration).SetTimeScale(m);
    engine::Ref<MonlingQueueController> self(this);
    _chainStep = engine::Tweens::DelayedCall(kShrinkDuration, [self] {
                     if (MonlingQueueController* queue = self.Get()) queue->EndShrink();
                 }).SetTimeScale(m);
}

void MonlingQueueController::EndShrink() {
    Monling* attacker = _shrinkingAttacker.Get();
    _shrinkingAttacker = nullptr;
    // ChangeMonlingSet may have given it back during the shrink; a creature that is the pool's
    // again is left alone.
    if (attacker && IndexStanding(attacker) >= 0) attacker->SetModelActive(false);
    PushQueueForward();
}

void MonlingQueueController::PushQueueForward() {
    if (!IsActiveAndEnabled()) {
        _cycleRunning = false;
        return;
    }
    const float m = AttackSpeedMultiplier();
    if (!(m > 0)) {
        PauseRotation(PausedStep::PushForward);
        return;
    }
    // With 5 to show, the attacker now waits at index 5 and the former reserve at index 4. If that
    // one is still hidden, indices 0 to 3 move up and it pops in; if it is visible already, as
    // after a swap at the reserve place, all five move and nothing pops in.
    const Monling* last = StandingAt(_monlingCountToShow - 1);
    const bool lastActive = last && last->GetIsModelActive();
    const int upTo = lastActive ? _monlingCountToShow - 1 : _monlingCountToShow - 2;
    for (int i = 0; i <= upTo; ++i) {
        Monling* monling = StandingAt(i);
        if (!monling) continue;
        const engine::Vec3 slot = SlotPosition(i);
        engine::Tweens::LocalMoveTo(monling->GetTransform(), slot, kMoveDuration).SetTimeScale(m);
        // Set to the goal at once, so a creature that replaces this one in mid-move starts at the
        // final slot.
        _places[static_cast<std::size_t>(i)].home = slot;
    }
    HandleLastElementInQueue(lastActive, m);
}

void MonlingQueueController::HandleLastElementInQueue(bool lastActive, float m) {
    engine::Ref<MonlingQueueController> self(this);
    auto next = [self] {
        if (MonlingQueueController* queue = self.Get()) queue->ContinueWithNextAttack();
    };
    Monling* last = StandingAt(_monlingCountToShow - 1);
    // Nothing to pop in: the wait alone keeps the same time between attacks.
    if (lastActive || !last) {
        _chainStep = engine::Tweens::DelayedCall(kPopInDuration, next, true).SetTimeScale(m);
        return;
    }
    const Monling* ahead = StandingAt(_monlingCountToShow - 2);
    const engine::Vec3 aheadPosition = ahead ? ahead->GetTransform().LocalPosition() : engine::Vec3(0);
    engine::Transform& t = last->GetTransform();
    // The creature ahead is still moving to its slot, so its current x and y are used, while z is
    // that of the last slot.
    const engine::Vec3 place{aheadPosition.x, aheadPosition.y, SlotPosition(_monlingCountToShow - 1).z};
    t.SetLocalPosition(place);
    _places[static_cast<std::size_t>(_monlingCountToShow - 1)].home = place;
    // Made small before it is shown, so it doesn't flash up at full size.
    t.SetLocalScale(engine::Vec3(0.1f));
    last->SetModelActive(true);
    engine::Tweens::ScaleTo(t, 1.0f, kPopInDuration).SetTimeScale(m);
    _chainStep = engine::Tweens::DelayedCall(kPopInDuration, next).SetTimeScale(m);
}

void MonlingQueueController::PauseRotation(PausedStep step) {
    _pausedStep = step;
    if (_listeningForSpeed) return;
    _listeningForSpeed = true;
    FeatureController::AttackSpeedChanged.Add(&MonlingQueueController::OnAttackSpeedChanged, this);
}

void MonlingQueueController::StopListeningForSpeed() {
    if (!_listeningForSpeed) return;
    _listeningForSpeed = false;
    FeatureController::AttackSpeedChanged.Remove(&MonlingQueueController::OnAttackSpeedChanged, this);
}

void MonlingQueueController::OnAttackSpeedChanged() {
    if (_pausedStep == PausedStep::None) {
        StopListeningForSpeed();
        return;
    }
    if (!(AttackSpeedMultiplier() > 0)) return;
    // The pause is cleared before the step runs, since the step can pause again and must not have
    // its new state wiped.
    const PausedStep step = std::exchange(_pausedStep, PausedStep::None);
    StopListeningForSpeed();
    if (step == PausedStep::Shrink)
        RunShrink();
    else
        PushQueueForward();
}

void MonlingQueueController::ContinueWithNextAttack() {
    // Leaving attack mode takes effect here, between two attacks; with _cycleRunning false a later
    // start opens a new chain.
    if (!IsActiveAndEnabled() || !_isOnAttackMode) {
        _cycleRunning = false;
        return;
    }
    AttackWithFirstMonling();
}

}  // namespace Tavrin::Game::Scripts
