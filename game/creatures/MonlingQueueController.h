#pragma once

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/creatures/BaseMonlingBehavior.h"

class ObjectPool;
class FeatureController;

namespace Tavrin::Game::Scripts {

// The creatures that follow the character: the first _monlingCountToShow stand one behind the
// other, one more waits hidden as the reserve. In attack mode the front creature attacks, then
// shrinks away and becomes the reserve while the others move up and the old reserve pops in.
class MonlingQueueController : public engine::Component {
public:
    using Monling = Abstract::BaseMonlingBehavior;

    // The first frame spawns from the pool and reads the saved upgrade levels: both must have
    // had their own first frame.
    static constexpr int ExecutionOrder = 100;
    static constexpr float kShrinkDuration = 0.4f;
    static constexpr float kMoveDuration = 0.25f;
    static constexpr float kPopInDuration = 0.3f;
    static constexpr float kSideShiftDuration = 0.3f;
    // A line of creatures far longer than any screen shows; each place is spawned at start.
    static constexpr int kMaxMonlingCountToShow = 100;

    void OnFirstFrame() override;
    void OnDisabled() override;

    void StartMonlingAttackRoutine();
    // Off lets the running cycle finish and starts no further attack.
    void SetIsOnAttackMode(bool on) { _isOnAttackMode = on; }
    bool IsOnAttackMode() const { return _isOnAttackMode; }

    // Lowest level in the whole list (reserve and boss included), the first on ties; null when empty.
    Monling* GetWeakestMonling() const;
    bool TryGetIndexOfMonling(const Monling* monling, int& index) const;
    // The list entry only; nothing moves on screen. The new creature answers for that entry at
    // once, but the one it replaces keeps standing, and attacking, until ReplaceMonling shows the
    // new one: a creature joins the rotation when it is shown.
    void ReplaceMonlingInsideQueue(Monling* newMonling, Monling* monlingToReplace);
    // The scene side: the old creature goes back to the pool, the new one takes its place on
    // screen, running and shown (hidden in place of the attacker going away), and joins the
    // rotation. A new creature that another has replaced meanwhile goes back to the pool.
    void ReplaceMonling(Monling* newMonling, Monling* monlingToReplace, int indexToReplace);
    // False (nothing changed) for an index outside the list or no new creature.
    bool ReplaceMonlingAtIndex(Monling* newMonling, int indexToReplace);
    // Distance from the front slot back to slot `index`, from the creatures' offsets.
    float GetOffsetsUntilIndex(int index) const;
    engine::Vec3 SlotPosition(int index) const { return {0, 0, -GetOffsetsUntilIndex(index)}; }
    // Shifts the queue sideways by the largest side offset of its creatures (at least 0).
    void HandlePositionWithPlayer();

    void OnVimbleUpgraded(float);
    void ContinueAnimation(Monling* attacker);
    // Resumes a rotation that stopped at an attack speed of 0 or less.
    void OnAttackSpeedChanged();

    // The creature attack-speed multiplier, read afresh: 1 while there are no feature values.
    float AttackSpeedMultiplier() const;

    // The creatures standing in the queue, front first.
    const std::vector<engine::Ref<Monling>>& MonlingQueue() const { return _monlingQueue; }
    // The creature of that entry, a new one not yet shown included; null for an index outside the
    // list or a creature that is gone.
    Monling* MonlingAt(int index) const;
    int MonlingCountToShow() const { return _monlingCountToShow; }
    void SetMonlingCountToShow(int count) { _monlingCountToShow = std::clamp(count, 2, kMaxMonlingCountToShow); }
    void SetParentTransform(engine::Object* parent) { _parentTransform = parent; }
    // True from an attack until its cycle has ended with attack mode off.
    bool IsCycleRunning() const { return _cycleRunning; }
    // True while the rotation waits for an attack speed above 0.
    bool IsRotationPaused() const { return _pausedStep != PausedStep::None; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_parentTransform", _parentTransform);
        ar.Field("_monlingCountToShow", _monlingCountToShow);
        // The rotation reads the places count - 1 and count - 2; every place is spawned at start.
        if (ar.Reading() && (_monlingCountToShow < 2 || _monlingCountToShow > kMaxMonlingCountToShow))
            ar.Fail(fmt::format("_monlingCountToShow: must be from 2 to {0}, got {1}", kMaxMonlingCountToShow,
                                _monlingCountToShow));
    }

private:
    enum class PausedStep { None, Shrink, PushForward };
    // Beside each list entry: where its creature stands (or is heading), and a new creature that
    // has taken the entry but is not shown yet.
    struct Place {
        engine::Vec3 home{0};
        bool joining = false;
        engine::Ref<Monling> newcomer;
    };

    void SpawnInitialMonlingSet();
    void SpawnFirstMonling();
    void InitializeQueue();
    void InitializeAttackSpeedFeature();
    void AttackWithFirstMonling();
    Monling* GetFirstMonling();
    void RunShrink();
    void EndShrink();
    void PushQueueForward();
    void HandleLastElementInQueue(bool lastActive, float m);
    void PauseRotation(PausedStep step);
    void StopListeningForSpeed();
    // The creature standing in that entry (not a new one waiting to show).
    Monling* StandingAt(int index) const;
    int IndexStanding(const Monling* monling) const;
    void ContinueWithNextAttack();
    void ChangeMonlingSet(int level);
    void SetMonlingsRunning(bool running);

    Monling* SpawnMonling(int level);
    void GiveBack(Monling& monling);
    ObjectPool* ExistingPool() const;
    engine::Object& ParentObject();
    int CreatureUpgradeLevel() const;
    void DropLostMonlings();

    engine::Ref<engine::Object> _parentTransform;
    std::vector<engine::Ref<Monling>> _monlingQueue;
    std::vector<Place> _places;  // one per entry of _monlingQueue, rotated with it
    int _monlingCountToShow = 3;
    bool _isOnAttackMode = false;
    engine::Ref<FeatureController> _featureController;

    bool _cycleRunning = false;
    bool _monlingsRunning = false;
    // The attacker whose clip has not yet ended its cycle.
    engine::Ref<Monling> _pendingAttacker;
    // The attacker shrinking away after its clip.
    engine::Ref<Monling> _shrinkingAttacker;
    // The rotation's next step runs on its own timer, not on a creature's tween, so that giving a
    // creature back (which kills its tweens) never ends the chain.
    engine::Tween _chainStep;
    PausedStep _pausedStep = PausedStep::None;
    bool _listeningForSpeed = false;
    engine::Tween _sideTween;
    mutable bool _warnedNoFeatures = false;
};

}  // namespace Tavrin::Game::Scripts
