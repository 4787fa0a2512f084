/*
 * Catchorbs are sent into sockets one by one and join _collectedCatchorbs when their jump ends;
 * the character's passing then starts a coroutine that works through that list, at most one swap
 * per pass. A pass picks a Catchorb, gets a new creature from the pool and hands both to
 * WaitAndSwapMonling, which changes the queue at once and finishes the visible exchange in a
 * delayed call. The bookkeeping lists hold indices into _collectedCatchorbs, so it may grow during
 * a swap but must not lose or reorder entries. Callbacks that run later hold Refs, since their
 * targets can be destroyed meanwhile.
 */
#include "game/creatures/SectionGateController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/runner/character/PlayerController.h"

using Tavrin::Game::Scripts::Models::MonlingTagByLevel;
using Tavrin::Game::Scripts::Models::MonlingTagKeyError;

void SectionGateController::OnFirstFrame() {
    // At least 16 entries, more when there are more sockets: 5 sockets reserve 16, 20 reserve 20.
    // A socket is handed out once, so Catchorbs arriving through these sockets fit without
    // reallocation.
    const std::size_t room = std::max<std::size_t>(16, _availableSockets.size());
    _collectedCatchorbs.reserve(room);
    _spareConcluded.reserve(room);
    _sparePassedOver.reserve(room);
    SectionGateSingle* single = _singleGate.Get();
    if (!single) {
        engine::Log::Warning(ToString() + ": _singleGate is missing; passing the gate swaps nothing");
        return;
    }
    single->PlayerTriggered.Add(&SectionGateController::OnPlayerTriggered, this);
    _subscribedGate = single;
}

void SectionGateController::OnDisabled() {
    if (SectionGateSingle* single = _subscribedGate.Get())
        single->PlayerTriggered.Remove(&SectionGateController::OnPlayerTriggered, this);
    _subscribedGate = nullptr;
}

// --- arrivals ---------------------------------------------------------------------------------

void SectionGateController::LaunchBallInsideFreeSlot(engine::Transform* item) {
    if (!item) {
        engine::Log::Warning(ToString() + ".LaunchBallInsideFreeSlot: no item");
        return;
    }
    // Sockets destroyed with their objects can't take anything.
    while (!_availableSockets.empty() && !_availableSockets.front()) _availableSockets.erase(_availableSockets.begin());
    if (_availableSockets.empty()) {
        item->GetObject().Destroy();
        return;
    }
    // The position is read and the socket removed before the jump starts, so an item arriving
    // during the 0.5 s flight gets the next socket instead of the same one.
    const engine::Vec3 socket = _availableSockets.front()->GetTransform().Position();
    _availableSockets.erase(_availableSockets.begin());
    Catchorb* catchorb = item->GetObject().GetComponent<Catchorb>();
    if (!catchorb)
        engine::Log::Warning(
            fmt::format("{0}: '{1}' has no CollectableCatchorbBehavior; it takes a socket but is not "
                        "collected",
                        ToString(), item->GetObject().Name()));
    // The jump may outlive the gate or the Catchorb, so the callback looks both up again. A
    // Catchorb counts as collected only once it has landed; one still in the air when the
    // character passes can join a swap already running, because each pass counts the list anew.
    engine::Ref<SectionGateController> self(this);
    engine::Ref<Catchorb> landing(catchorb);
    engine::Tweens::JumpTo(*item, socket, kJumpPower, 1, kSocketJumpDuration).OnComplete([self, landing] {
        SectionGateController* gate = self.Get();
        Catchorb* landed = landing.Get();
        if (gate && landed) gate->AddBall(landed);
    });
}

void SectionGateController::AddBall(Catchorb* catchorb) {
    if (catchorb) _collectedCatchorbs.emplace_back(catchorb);
}

SectionGateController::Catchorb* SectionGateController::CatchorbAt(int index) const {
    // Null has two sources here: an index outside the list, or an entry whose Catchorb has been
    // destroyed. Callers treat both alike.
    if (index < 0 || index >= static_cast<int>(_collectedCatchorbs.size())) return nullptr;
    return _collectedCatchorbs[static_cast<std::size_t>(index)].Get();
}

// --- the swap ---------------------------------------------------------------------------------

void SectionGateController::OnPlayerTriggered(PlayerController* player) {
    // Checked before the queue, so a gate that has collected nothing is passed without a warning.
    if (_collectedCatchorbs.empty()) return;
    MonlingQueue* queue = player ? player->GetMonlingQueue() : nullptr;
    if (!queue) {
        engine::Log::Warning(
            fmt::format("{0}: the character has no creature queue; the collected Catchorbs stay", ToString()));
        return;
    }
    StartRoutine(PlayJumpAnimationsToQueue(queue));
}

// Takes a Ref, not a pointer, because the coroutine sleeps between passes and the queue can be
// destroyed in that time. Queue, weakest creature and Catchorb count are therefore read afresh on
// each pass.
engine::Routine SectionGateController::PlayJumpAnimationsToQueue(engine::Ref<MonlingQueue> queueRef) {
    // Moving the lists out and clearing them keeps their capacity; they are moved back at the end
    // for the next run. An index in either list is out of the running: concluded ones have had
    // their swap started, passed-over ones are shrunk at the end.
    std::vector<int> concluded = std::move(_spareConcluded);
    std::vector<int> passedOver = std::move(_sparePassedOver);
    concluded.clear();
    passedOver.clear();
    auto contains = [](const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };

    while (!_collectedCatchorbs.empty()) {
        MonlingQueue* queue = queueRef.Get();
        if (!queue) {
            engine::Log::Warning(ToString() + ": the creature queue is gone; the swap stops");
            break;
        }
        // Asked again on each pass because the last swap may have removed the weakest. With
        // creatures at 2 and 4 and a Catchorb at 5, the next pass compares against 4, so a waiting
        // Catchorb at 3 is then passed over.
        Monling* weakest = queue->GetWeakestMonling();
        // An empty queue has nothing a Catchorb could replace.
        const int weakestLevel = weakest ? weakest->GetLevel() : std::numeric_limits<int>::max();

        const int count = static_cast<int>(_collectedCatchorbs.size());
        // From the weakest's level, not 0: a negative weakest can be beaten by a level below 0.
        int best = weakestLevel;
        int candidate = -1;
        for (int i = 0; i < count; ++i) {
            if (contains(concluded, i) || contains(passedOver, i)) continue;
            const Catchorb* catchorb = CatchorbAt(i);
            if (!catchorb) {  // destroyed while it waited: nothing to swap or shrink
                passedOver.push_back(i);
                continue;
            }
            const int level = catchorb->GetMonlingLevel();
            // Both comparisons are strict: among equal levels the first collected wins, and a
            // level equal to the weakest's replaces nothing. With a weakest of 2 and Catchorbs at
            // 1, 5 and 3, index 0 is passed over, index 1 becomes the candidate, and index 2 goes
            // in neither list, so it is tried again on the next pass.
            if (level > best && level > weakestLevel) {
                best = level;
                candidate = i;
            } else if (level <= weakestLevel) {
                passedOver.push_back(i);
            }
        }
        // No candidate means that no remaining Catchorb beats the weakest creature. With an empty
        // queue the bar is the largest int, so everything is passed over in the first pass and the
        // loop ends here.
        if (static_cast<int>(passedOver.size() + concluded.size()) >= count || candidate < 0) break;

        Catchorb* catchorb = CatchorbAt(candidate);
        // Fetched before the Catchorb is reparented or any tween starts, so a failure needs
        // nothing undone in the queue.
        Monling* newMonling = GetMonlingOfCatchOrb(catchorb);
        if (!newMonling) {
            // Not offered again: it shrinks with the passed-over ones at the end.
            engine::Log::Warning(fmt::format("{0}: no creature for '{1}'; that swap is skipped", ToString(),
                                             catchorb->GetObject().Name()));
            passedOver.push_back(candidate);
            continue;
        }
        concluded.push_back(candidate);
        // A candidate beat the weakest's level, so there is a weakest.
        Monling* toReplace = weakest;
        engine::Transform& orb = catchorb->GetTransform();
        orb.SetParent(&queue->GetObject(), true);
        // The handle is kept because the delayed call has to stop this tween before the old
        // creature is reused.
        engine::Tween shrink = engine::Tweens::ScaleTo(toReplace->GetTransform(), kIntoQueueScale, kQueueJumpDuration);
        int slot = -1;
        queue->TryGetIndexOfMonling(toReplace, slot);
        // The slot has to be looked up before WaitAndSwapMonling takes the old creature out of the
        // queue's order. The landing point lies behind the queue's origin on z by the offset of
        // that slot.
        const engine::Vec3 place{0, 0, -queue->GetOffsetsUntilIndex(slot)};
        engine::Tweens::JumpTo(orb, place, kJumpPower, 1, kQueueJumpDuration, true);
        engine::Tweens::ScaleTo(orb, kIntoQueueScale, kQueueJumpDuration);
        WaitAndSwapMonling(candidate, queue, toReplace, newMonling, shrink);

        // Passes are 0.1 s apart while a swap takes 0.3 s, so swaps overlap: a second and a third
        // can start before the first has finished. That works because the queue's order is already
        // updated when the next pass begins.
        auto wait = engine::WaitSeconds(kPassInterval);
        co_yield std::move(wait);
    }
    // Reached also when the queue vanished midway; then only those passed over so far are shrunk.
    ShrinkCatchorbsInList(passedOver);
    _spareConcluded = std::move(concluded);
    _sparePassedOver = std::move(passedOver);
}

SectionGateController::Monling* SectionGateController::GetMonlingOfCatchOrb(Catchorb* catchorb) {
    if (!catchorb) return nullptr;
    const int level = catchorb->GetMonlingLevel();
    std::string tag;
    // The tag is resolved before the pool is touched, so a level without a tag takes nothing out
    // of the pool. The lookup reports it by throwing; here that becomes a warning and a null
    // result, which skips one swap instead of ending the coroutine.
    try {
        tag = MonlingTagByLevel::GetMonlingTagByLevel(level);
    } catch (const MonlingTagKeyError& e) {
        engine::Log::Warning(fmt::format("{0}: {1}", ToString(), e.what()));
        return nullptr;
    }
    ObjectPool* pool = GetWorld().FindFirst<ObjectPool>();
    if (!pool || pool->IsDestroying()) {
        engine::Log::Warning(fmt::format("{0}: no ObjectPool in the scene; no \"{1}\" creature", ToString(), tag));
        return nullptr;
    }
    engine::Object* object =
        pool->SpawnFromPool(tag, catchorb->GetTransform().Position(), engine::math::Identity(), true);
    if (!object) return nullptr;  // the pool has said why
    auto* monling = object->GetComponent<Monling>();
    if (!monling) {
        engine::Log::Warning(
            fmt::format("{0}: the \"{1}\" object '{2}' has no BaseMonlingBehavior", ToString(), tag, object->Name()));
        // The object has already been spawned active, so it is switched off again rather than left
        // standing in the scene.
        object->SetActive(false);
        return nullptr;
    }
    monling->PrepareForUse();
    monling->SetLevel(level);
    // Hidden because the Catchorb is still to fly to the slot; the creature is meant to appear
    // when that flight is over.
    monling->SetModelActive(false);
    return monling;
}

void SectionGateController::WaitAndSwapMonling(int index, MonlingQueue* queue, Monling* monlingToReplace,
                                               Monling* newMonling, engine::Tween replacedShrink) {
    if (!queue || !newMonling) return;
    int target = -1;
    // The index must be taken now: after the replacement below, the old creature no longer holds a
    // place to look up. The delayed call uses this stored number.
    if (!queue->TryGetIndexOfMonling(monlingToReplace, target)) {
        engine::Log::Warning(
            fmt::format("{0}: the creature to replace has left the queue; the new one goes back", ToString()));
        newMonling->StopForPool();
        newMonling->GetObject().SetActive(false);
        return;
    }
    // The next pass already sees the new creature in that place.
    queue->ReplaceMonlingInsideQueue(newMonling, monlingToReplace);

    // Handles only: the gate, the queue or any of the pieces may be gone when the call comes.
    engine::Ref<Catchorb> catchorbRef(CatchorbAt(index));
    engine::Ref<MonlingQueue> queueRef(queue);
    engine::Ref<Monling> newRef(newMonling);
    engine::Ref<Monling> oldRef(monlingToReplace);
    engine::Tweens::DelayedCall(
        kSwapDelay,
        [catchorbRef, queueRef, newRef, oldRef, target, replacedShrink]() mutable {
            // The Catchorb's jump and scale tweens last as long as this delay, so they may not
            // have ended yet; they are stopped before the object is switched off.
            if (Catchorb* catchorb = catchorbRef.Get()) {
                engine::Tweens::Kill(catchorb->GetTransform());
                catchorb->GetObject().SetActive(false);
            }
            MonlingQueue* q = queueRef.Get();
            Monling* fresh = newRef.Get();
            if (!q) {
                engine::Log::Warning("SectionGateController: the creature queue went during a swap");
                if (fresh) {
                    fresh->StopForPool();
                    fresh->GetObject().SetActive(false);
                }
                return;
            }
            if (!fresh) engine::Log::Warning("SectionGateController: the new creature went during a swap");
            // The shrink must end before the old creature is handed back and its scale reset, or
            // the tween could go on writing a small scale over the restored one.
            replacedShrink.Kill();
            Monling* old = oldRef.Get();
            q->ReplaceMonling(fresh, old, target);
            // Back in the pool at the size it was made with, not shrunk for whoever takes it next.
            if (old && old != fresh) old->GetTransform().SetLocalScale(engine::Vec3(1));
        },
        true);
}

void SectionGateController::ShrinkCatchorbsInList(const std::vector<int>& indices) {
    // Indices are resolved again here, so a Catchorb destroyed since it was passed over is simply
    // skipped.
    for (int i : indices)
        if (Catchorb* catchorb = CatchorbAt(i))
            engine::Tweens::ScaleTo(catchorb->GetTransform(), kShrinkScale, kShrinkDuration);
}
