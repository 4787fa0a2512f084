#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialTextBehaviour.h"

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

    // The gesture as a keyed routine: a start while the key runs is refused by the registry.
    static void StartGesture(engine::Routine routine, const char* key);
    static void StopGesture(const char* key);

    // A weak handle on this tutorial for callbacks; empty when it is not held by a shared_ptr.
    template <class T>
    std::weak_ptr<T> WeakSelf() {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }

private:
    engine::Event<> _stopped;
    engine::Ref<TutorialHandBehaviour> _hand;
    bool _isPlaying = false;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
