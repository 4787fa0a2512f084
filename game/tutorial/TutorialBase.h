#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialTextBehaviour.h"

namespace KestrumCoroutine {
class KrumCoroutine;
}

namespace Tavrin::Tutorial::Tutorials::Abstract {

// Common part of the hand tutorials: the shared hand they drive, the stop and play callbacks and
// the stop sequence that returns the hand to rest. Made through std::make_shared (the factories
// do), so that the gesture's routines and callbacks can tell whether it still exists.
class TutorialBase : public ITutorial, public std::enable_shared_from_this<TutorialBase> {
public:
    // Run once during Stop, then cleared; combine with TutorialUtils::OnStop.
    std::function<void()> onStop;
    // Run after the kind's own start in Play; cleared by Stop.
    std::function<void()> onPlay;

    // Takes the hand of the tutorial resources.
    TutorialBase();
    ~TutorialBase() override = default;
    TutorialBase(const TutorialBase&) = delete;
    TutorialBase& operator=(const TutorialBase&) = delete;

    engine::Event<>& Stopped() override { return _stopped; }
    void Play() override;
    void Stop() override;

    TutorialHandBehaviour* Hand() const { return _hand.Get(); }
    void SetHand(TutorialHandBehaviour* hand) { _hand = hand; }
    // The free-standing caption of the tutorial resources.
    TutorialTextBehaviour* Text() const;
    // Between Play and Stop.
    bool IsPlaying() const { return _isPlaying; }

protected:
    virtual void OnPlay() = 0;
    virtual void OnStop() = 0;

    // False, with one warning, when there is nothing to show the gesture with: no hand, or an
    // empty path. The gesture then never starts, so its loop cannot spin without a frame ending.
    bool CanShowGesture(const char* kind, bool emptyPath = false) const;
    // The gesture as a keyed routine: a start while the key runs is refused by the registry.
    void StartGesture(engine::Routine routine, const char* key);
    // Stops only the routine this tutorial started: the key may belong to another tutorial's.
    void StopGesture(const char* key);
    // The kind's own callbacks, dropped when a tutorial that is not playing is stopped.
    virtual void ClearCallbacks() {}

    // A weak handle on this tutorial for callbacks; empty when it is not held by a shared_ptr.
    template <class T>
    std::weak_ptr<T> WeakSelf() {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }

private:
    engine::Event<> _stopped;
    engine::Ref<TutorialHandBehaviour> _hand;
    std::weak_ptr<KestrumCoroutine::KrumCoroutine> _gesture;
    bool _isPlaying = false;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
