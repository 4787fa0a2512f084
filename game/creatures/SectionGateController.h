#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/creatures/BaseMonlingBehavior.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/SectionGateSingle.h"

namespace engine {
class Transform;
}
class PlayerController;

// A section gate: gathers the Catchorbs the belt brings into its sockets and, when the character
// passes, swaps them into the creature queue strongest first, each in place of the weakest
// creature it beats. Those that beat nothing shrink away at the end.
class SectionGateController : public engine::Component {
public:
    using Catchorb = Tavrin::Game::Scripts::CollectableCatchorbBehavior;
    using Monling = Tavrin::Game::Scripts::Abstract::BaseMonlingBehavior;
    using MonlingQueue = Tavrin::Game::Scripts::MonlingQueueController;

    static constexpr float kJumpPower = 2.0f;
    static constexpr float kSocketJumpDuration = 0.5f;
    static constexpr float kQueueJumpDuration = 0.3f;
    static constexpr float kIntoQueueScale = 0.1f;
    static constexpr float kPassInterval = 0.1f;
    // Real time from the jump into the queue to the new creature standing in its place.
    static constexpr float kSwapDelay = 0.3f;
    static constexpr float kShrinkScale = 0.01f;
    static constexpr float kShrinkDuration = 0.5f;

    void OnFirstFrame() override;
    void OnDisabled() override;

    // Called by the belt when a Catchorb arrives.
    void TargetReachedGate(engine::Transform* item) { LaunchBallInsideFreeSlot(item); }
    void TakeCatchorb(engine::Transform* item) { LaunchBallInsideFreeSlot(item); }
    void PlayAcceptingAnimation(engine::Transform* item) { LaunchBallInsideFreeSlot(item); }
    // Into the next free socket; with none left the item is destroyed.
    void LaunchBallInsideFreeSlot(engine::Transform* item);
    void AddBall(Catchorb* catchorb);
    void OnPlayerTriggered(PlayerController* player);

    // The new creature for a Catchorb, hidden, at the Catchorb's level; null (with a warning) when
    // the pool can't give one.
    Monling* GetMonlingOfCatchOrb(Catchorb* catchorb);
    // One swap. The new creature comes in as an argument: it is taken from the pool before anything
    // moves, so that a failed spawn leaves the queue untouched. The replaced creature's shrink is
    // stopped when it goes back to the pool.
    void WaitAndSwapMonling(int index, MonlingQueue* queue, Monling* monlingToReplace, Monling* newMonling,
                            engine::Tween replacedShrink);
    void ShrinkCatchorbsInList(const std::vector<int>& indices);

    const std::vector<engine::Ref<Catchorb>>& CollectedCatchorbs() const { return _collectedCatchorbs; }
    const std::vector<engine::Ref<engine::Object>>& AvailableSockets() const { return _availableSockets; }
    void SetSingleGate(SectionGateSingle* gate) { _singleGate = gate; }
    void SetAvailableSockets(std::vector<engine::Ref<engine::Object>> sockets) {
        _availableSockets = std::move(sockets);
    }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_singleGate", _singleGate);
        ar.Field("_availableSockets", _availableSockets);
    }

private:
    engine::Routine PlayJumpAnimationsToQueue(engine::Ref<MonlingQueue> queue);
    Catchorb* CatchorbAt(int index) const;

    engine::Ref<SectionGateSingle> _singleGate;
    std::vector<engine::Ref<engine::Object>> _availableSockets;
    std::vector<engine::Ref<Catchorb>> _collectedCatchorbs;
    // The trigger the handler was added to, so it comes off the same one.
    engine::Ref<SectionGateSingle> _subscribedGate;
    // The swap's bookkeeping, made when the gate is and lent to the swap while it runs.
    std::vector<int> _spareConcluded;
    std::vector<int> _sparePassedOver;
};
