#include "game/creatures/MonlingQueueController.h"

#include <algorithm>
#include <limits>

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
    UpgradeController::VimbleUpgraded.Add(&MonlingQueueController::OnVimbleUpgraded, this);
    SpawnInitialMonlingSet();
    InitializeQueue();
    InitializeAttackSpeedFeature();
}

void MonlingQueueController::OnDisabled() {
    UpgradeController::VimbleUpgraded.Remove(&MonlingQueueController::OnVimbleUpgraded, this);
    _isOnAttackMode = false;
    _cycleRunning = false;
    _pendingAttacker = nullptr;
    if (!GetWorld().IsQuitting()) {
        ObjectPool* pool = ExistingPool();
        for (const auto& ref : _monlingQueue) {
            Monling* monling = ref.Get();
            if (!monling || !pool) continue;  // without the pool the creature is left alone
            // Their rotation tweens would otherwise go on shrinking objects the pool hands out again.
            engine::Tweens::Kill(monling->GetTransform());
            monling->GetTransform().SetLocalScale(engine::Vec3(1));
            monling->SetIsRunning(false);
            GiveBack(*monling);
        }
    }
    // They belong to the pool now.
    _monlingQueue.clear();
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
    monling->SetPoolTag(tag);
    return monling;
}

void MonlingQueueController::GiveBack(Monling& monling) {
    ObjectPool* pool = ExistingPool();
    if (!pool) return;
    engine::Object& object = monling.GetObject();
    object.GetTransform().SetParent(&pool->GetObject(), true);
    // Taken out under a parent, it left its tag's rotation and must be put back into it.
    if (!monling.PoolTag().empty()) pool->ReturnToPool(monling.PoolTag(), &object);
    monling.SetPoolTag({});
    object.SetActive(false);
}

void MonlingQueueController::SpawnFirstMonling() {
    const bool storeReady = Plugins::QorvStats::PlayerStats::IsInitialized();
    if (!storeReady) engine::Log::Warning(ToString() + ": the stat store is not initialised; no captured final creature");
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
    HandlePositionWithPlayer();
}

void MonlingQueueController::InitializeQueue() {
    for (int i = 0; i < static_cast<int>(_monlingQueue.size()); ++i) {
        Monling* monling = MonlingAt(i);
        if (!monling) continue;
        if (i < _monlingCountToShow) {
            monling->SetModelActive(true);
            monling->GetTransform().SetLocalPosition(SlotPosition(i));
        }
        monling->GetTransform().SetLocalScale(engine::Vec3(1));
    }
}

void MonlingQueueController::InitializeAttackSpeedFeature() {
    _featureController = GetWorld().FindFirst<FeatureController>();
}

float MonlingQueueController::AttackSpeedMultiplier() const {
    const FeatureController* features = _featureController.Get();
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

MonlingQueueController::Monling* MonlingQueueController::MonlingAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_monlingQueue.size())) return nullptr;
    return _monlingQueue[static_cast<std::size_t>(index)].Get();
}

MonlingQueueController::Monling* MonlingQueueController::GetWeakestMonling() const {
    Monling* weakest = nullptr;
    int lowest = std::numeric_limits<int>::max();
    for (const auto& ref : _monlingQueue) {
        Monling* monling = ref.Get();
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
    for (std::size_t i = 0; i < _monlingQueue.size(); ++i) {
        if (_monlingQueue[i].Get() == monling) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void MonlingQueueController::ReplaceMonlingInsideQueue(Monling* newMonling, Monling* monlingToReplace) {
    int index = -1;
    if (!newMonling || !TryGetIndexOfMonling(monlingToReplace, index)) return;
    _monlingQueue[static_cast<std::size_t>(index)] = newMonling;
}

void MonlingQueueController::ReplaceMonling(Monling* newMonling, Monling* monlingToReplace, int indexToReplace) {
    const bool replacedPendingAttacker = monlingToReplace && monlingToReplace == _pendingAttacker.Get();
    if (replacedPendingAttacker) {
        // Put away, its clip would never end the cycle: the rotation goes on without it.
        monlingToReplace->CompletedAnimationCycle.Remove(&MonlingQueueController::ContinueAnimation, this);
        _pendingAttacker = nullptr;
    }
    if (monlingToReplace && monlingToReplace != newMonling) GiveBack(*monlingToReplace);
    if (newMonling) {
        newMonling->SetIsRunning(true);
        newMonling->GetTransform().SetParent(&ParentObject(), true);
        newMonling->GetTransform().SetLocalPosition(SlotPosition(indexToReplace));
        newMonling->SetModelActive(true);
        HandlePositionWithPlayer();
    }
    if (replacedPendingAttacker) PushQueueForward();
}

bool MonlingQueueController::ReplaceMonlingAtIndex(Monling* newMonling, int indexToReplace) {
    if (!newMonling || indexToReplace < 0 || indexToReplace >= static_cast<int>(_monlingQueue.size())) {
        engine::Log::Warning(fmt::format("{0}.ReplaceMonlingAtIndex: no creature or no place {1} in a queue of {2}",
                                         ToString(), indexToReplace, _monlingQueue.size()));
        return false;
    }
    Monling* old = MonlingAt(indexToReplace);
    // Set directly: a creature that is gone can't be found by identity.
    _monlingQueue[static_cast<std::size_t>(indexToReplace)] = newMonling;
    ReplaceMonling(newMonling, old, indexToReplace);
    return true;
}

float MonlingQueueController::GetOffsetsUntilIndex(int index) const {
    float offset = 0;
    const int last = std::min(index, static_cast<int>(_monlingQueue.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        if (const Monling* behind = MonlingAt(k - 1)) offset += behind->GetOffsets().backOffset;
        if (const Monling* here = MonlingAt(k)) offset += here->GetOffsets().frontOffset;
    }
    return offset;
}

void MonlingQueueController::HandlePositionWithPlayer() {
    float x = 0;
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
    if (level % MonlingTagByLevel::kLevelsPerTier == 0) {
        ChangeMonlingSet(level);
        return;
    }
    for (const auto& ref : _monlingQueue)
        if (Monling* monling = ref.Get(); monling && !monling->GetIsMonlingBoss()) monling->SetLevel(level);
}

void MonlingQueueController::ChangeMonlingSet(int level) {
    for (int i = 0; i < static_cast<int>(_monlingQueue.size()); ++i) {
        Monling* old = MonlingAt(i);
        if (old && old->GetIsMonlingBoss()) continue;
        const engine::Vec3 slot = SlotPosition(i);  // while the old creature still holds the entry
        Monling* fresh = SpawnMonling(level);
        if (!fresh) continue;  // the old creature keeps its place
        if (old) GiveBack(*old);
        fresh->SetLevel(level);
        fresh->GetTransform().SetLocalPosition(slot);
        // A pooled object comes back as its last user left it: set what its place needs.
        fresh->GetTransform().SetLocalScale(engine::Vec3(1));
        fresh->SetIsMonlingBoss(false);
        fresh->SetModelActive(i < _monlingCountToShow);
        fresh->SetIsRunning(_monlingsRunning);
        _monlingQueue[static_cast<std::size_t>(i)] = fresh;
    }
    if (Monling* reserve = MonlingAt(_monlingCountToShow)) reserve->SetModelActive(false);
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
    const auto lost = std::remove_if(_monlingQueue.begin(), _monlingQueue.end(), [](const auto& r) { return !r; });
    if (lost == _monlingQueue.end()) return;
    engine::Log::Warning(ToString() + ": creatures of the queue were destroyed; the queue goes on without them");
    _monlingQueue.erase(lost, _monlingQueue.end());
}

MonlingQueueController::Monling* MonlingQueueController::GetFirstMonling() {
    if (_monlingQueue.empty()) return nullptr;
    std::rotate(_monlingQueue.begin(), _monlingQueue.begin() + 1, _monlingQueue.end());
    return _monlingQueue.back().Get();
}

void MonlingQueueController::AttackWithFirstMonling() {
    DropLostMonlings();
    Monling* attacker = GetFirstMonling();
    if (!attacker) {
        _cycleRunning = false;
        return;
    }
    _cycleRunning = true;
    _pendingAttacker = attacker;
    attacker->CompletedAnimationCycle.Add(&MonlingQueueController::ContinueAnimation, this);
    attacker->Attack(AttackSpeedMultiplier());
}

void MonlingQueueController::ContinueAnimation(Monling* attacker) {
    if (!attacker) return;
    attacker->CompletedAnimationCycle.Remove(&MonlingQueueController::ContinueAnimation, this);
    if (attacker == _pendingAttacker.Get()) _pendingAttacker = nullptr;
    engine::Ref<MonlingQueueController> self(this);
    engine::Ref<Monling> shrunk(attacker);
    engine::Tweens::ScaleTo(attacker->GetTransform(), 0.2f, kShrinkDuration)
        .SetTimeScale(AttackSpeedMultiplier())
        .OnComplete([self, shrunk] {
            MonlingQueueController* queue = self.Get();
            if (!queue) return;
            if (Monling* m = shrunk.Get()) m->SetModelActive(false);
            queue->PushQueueForward();
        });
}

void MonlingQueueController::PushQueueForward() {
    if (!IsActiveAndEnabled()) {
        _cycleRunning = false;
        return;
    }
    const float m = AttackSpeedMultiplier();
    const Monling* last = MonlingAt(_monlingCountToShow - 1);
    const bool lastActive = last && last->GetIsModelActive();
    const int upTo = lastActive ? _monlingCountToShow - 1 : _monlingCountToShow - 2;
    for (int i = 0; i <= upTo; ++i)
        if (Monling* monling = MonlingAt(i))
            engine::Tweens::LocalMoveTo(monling->GetTransform(), SlotPosition(i), kMoveDuration).SetTimeScale(m);
    HandleLastElementInQueue(lastActive);
}

void MonlingQueueController::HandleLastElementInQueue(bool lastActive) {
    const float m = AttackSpeedMultiplier();
    engine::Ref<MonlingQueueController> self(this);
    auto next = [self] {
        if (MonlingQueueController* queue = self.Get()) queue->ContinueWithNextAttack();
    };
    Monling* last = MonlingAt(_monlingCountToShow - 1);
    if (lastActive || !last) {
        engine::Tweens::DelayedCall(kPopInDuration, next, true).SetTimeScale(m);
        return;
    }
    const Monling* ahead = MonlingAt(_monlingCountToShow - 2);
    const engine::Vec3 aheadPosition = ahead ? ahead->GetTransform().LocalPosition() : engine::Vec3(0);
    engine::Transform& t = last->GetTransform();
    t.SetLocalPosition({aheadPosition.x, aheadPosition.y, SlotPosition(_monlingCountToShow - 1).z});
    t.SetLocalScale(engine::Vec3(0.1f));
    last->SetModelActive(true);
    engine::Tweens::ScaleTo(t, 1.0f, kPopInDuration).SetTimeScale(m).OnComplete(next);
}

void MonlingQueueController::ContinueWithNextAttack() {
    if (!IsActiveAndEnabled() || !_isOnAttackMode) {
        _cycleRunning = false;
        return;
    }
    AttackWithFirstMonling();
}

}  // namespace Tavrin::Game::Scripts
