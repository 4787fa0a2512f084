#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin::Tutorial {

// A caption bubble: a label inside a content object that is switched on to show it. It keeps
// itself upright whatever its parents are turned to.
class TutorialTextBehaviour : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

    // The label's text; empty when there is no label.
    std::string Text() const;
    // Null or empty hides the bubble and leaves the label as it was; any other text goes to the
    // label without showing the bubble.
    void SetText(const std::string& text);
    float AnchoredYPosition() const;
    void SetAnchoredYPosition(float y);
    void Show();
    void Hide();
    bool IsShown() const;
    // Hidden, label tweens stopped, scale and place back to those at creation.
    void Dispose();
    // Endless pulse of the label, in real time.
    void PlayScaleAnimation();

    // For bubbles built in code: sets the parts and records the resting state from them.
    void SetParts(engine::Label* textField, engine::Object* content);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_textField", _textField);
        ar.Field("_content", _content);
    }

private:
    engine::Ref<engine::Label> _textField;
    engine::Ref<engine::Object> _content;
    engine::Vec3 _initialScale{1};
    engine::Vec2 _initialAnchoredPosition{0};
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace Tavrin::Tutorial
