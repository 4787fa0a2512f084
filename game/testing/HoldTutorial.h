#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/testing/Tutorial.h"

// Pulses the hand and the hold point, over and over, until the first press.
class HoldTutorial : public Tutorial {
public:
    engine::Ref<engine::RectTransform> holdPoint;

    // The pulse runs at the caller's speed; the tutorial's own speed stays 1.
    void Animate(const std::string& text, float speed) override;
    void OnDestroyed() override;

    engine::Vec3 InitialScale() const { return _initialScale; }

    template <class Archive>
    void Fields(Archive& ar) {
        Tutorial::Fields(ar);
        ar.Field("holdPoint", holdPoint);
        ar.Field("_initialScale", _initialScale);
    }

private:
    void OnPointerDown();

    engine::Vec3 _initialScale{1.0f};
};
