/*
 * Gives tutorial code one place to reach the hand and caption placed in the scene. Either getter
 * can return null, so callers test the result, as the step controller's scene check does for the
 * hand.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonBehaviour.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialTextBehaviour.h"

namespace Tavrin::Tutorial {

// The shared pointing hand and the free-standing caption, kept across scene loads.
class TutorialResources : public KestrumUtils::SingletonBehaviour<TutorialResources> {
public:
    TutorialHandBehaviour* Hand() const { return _hand.Get(); }
    TutorialTextBehaviour* Text() const { return _text.Get(); }
    // Swaps the reference and nothing more: the previous hand is neither hidden nor stopped here.
    void SetHand(TutorialHandBehaviour* hand) { _hand = hand; }
    void SetText(TutorialTextBehaviour* text) { _text = text; }

    void OnAwake() override;

    template <class Archive>
    void Fields(Archive& ar) {
        SingletonBehaviour::Fields(ar);
        ar.Field("_hand", _hand);
        ar.Field("_text", _text);
    }

private:
    engine::Ref<TutorialHandBehaviour> _hand;
    engine::Ref<TutorialTextBehaviour> _text;
};

}  // namespace Tavrin::Tutorial
