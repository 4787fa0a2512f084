#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// Base of the older hand tutorials: shows itself with an optional text and animates its hand
// until the player acts.
class Tutorial : public engine::Component {
public:
    engine::Ref<engine::RectTransform> HandImage;
    engine::Ref<engine::Label> Text;
    float SpeedMultiplier = 1.0f;
    bool IsClicked = false;

    // Shows the tutorial; an empty text leaves the label as it is.
    virtual void Animate(const std::string& text, float speed);
    // Hides the tutorial, completes the hand's tweens and runs the action when given.
    virtual void OnFinish(std::function<void()> onComplete = nullptr);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("HandImage", HandImage);
        ar.Field("Text", Text);
        ar.Field("SpeedMultiplier", SpeedMultiplier);
        ar.Field("IsClicked", IsClicked);
    }

protected:
    Tutorial() = default;
    // The hand's transform; null (with a warning naming the tutorial) when the hand is missing.
    engine::Transform* Hand(const char* what) const;
};
