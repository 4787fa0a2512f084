/*
 * Controls a caption bubble: its text, visibility, height and pulse, and keeps it upright as its
 * parents turn. OnCreate remembers the label's scale and the bubble's position, and Dispose puts
 * both back so the caption can be used again.
 */
#include "game/tutorial/TutorialTextBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Tavrin::Tutorial {

void TutorialTextBehaviour::OnCreate() {
    _rectTransform = GetComponent<engine::RectTransform>();
    if (engine::Label* label = _textField.Get()) _initialScale = label->GetTransform().LocalScale();
    if (engine::RectTransform* rect = _rectTransform.Get()) _initialAnchoredPosition = rect->AnchoredPosition();
}

// Runs OnCreate again because the remembered scale belongs to the label. Called during a pulse, it
// would record the scale of that moment as the initial one.
void TutorialTextBehaviour::SetParts(engine::Label* textField, engine::Object* content) {
    _textField = textField;
    _content = content;
    OnCreate();
}

void TutorialTextBehaviour::OnFrame() {
    // Turn the smallest way that brings the bubble's up axis back to the world's.
    engine::Transform& t = GetTransform();
    const engine::Vec3 up = t.Up();
    const engine::Vec3 worldUp = engine::math::Up();
    const float angle = engine::math::Angle(up, worldUp);
    // Already upright; without this, the nearly zero cross product below would be taken for the
    // upside-down case.
    if (angle < 1e-3f) return;
    // The cross product is perpendicular to both directions, so turning about it carries one onto
    // the other. Its length is the sine of the angle, which vanishes at a half turn and leaves no
    // usable axis.
    engine::Vec3 axis = glm::cross(up, worldUp);
    if (engine::math::SqrMagnitude(axis) < 1e-12f) axis = t.Forward();  // upside down: turn about forward
    // Multiplying from the left applies the turn in world space, on top of the current rotation.
    t.SetRotation(engine::math::AngleAxis(angle, engine::math::SafeNormalize(axis)) * t.Rotation());
}

std::string TutorialTextBehaviour::Text() const {
    const engine::Label* label = _textField.Get();
    return label ? label->Text() : std::string();
}

// Empty text hides the bubble but leaves the label as it was, so Text() still returns the old
// words. Other text doesn't show a hidden bubble; that takes a call to Show.
void TutorialTextBehaviour::SetText(const std::string& text) {
    if (text.empty()) {
        Hide();
        return;
    }
    if (engine::Label* label = _textField.Get()) label->SetText(text);
}

// 0 can mean either a position of zero or no rect transform.
float TutorialTextBehaviour::AnchoredYPosition() const {
    engine::RectTransform* rect = _rectTransform.Get();
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

void TutorialTextBehaviour::SetAnchoredYPosition(float y) {
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        engine::Vec2 p = rect->AnchoredPosition();
        p.y = y;
        rect->SetAnchoredPosition(p);
    }
}

void TutorialTextBehaviour::Show() {
    if (engine::Object* content = _content.Get()) content->SetActive(true);
}

void TutorialTextBehaviour::Hide() {
    if (engine::Object* content = _content.Get()) content->SetActive(false);
}

bool TutorialTextBehaviour::IsShown() const {
    const engine::Object* content = _content.Get();
    return content && content->ActiveSelf();
}

void TutorialTextBehaviour::Dispose() {
    SetText("");
    if (engine::Label* label = _textField.Get()) {
        // The pulse runs on the transform, so it is stopped before the scale is restored; a live
        // tween would overwrite the restored value.
        engine::Tweens::Kill(label->GetTransform());
        engine::Tweens::Kill(label);
        label->GetTransform().SetLocalScale(_initialScale);
    }
    if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(_initialAnchoredPosition);
}

// Shrinks toward 0.9 and swings back, repeating. Hide doesn't stop it; Dispose does.
void TutorialTextBehaviour::PlayScaleAnimation() {
    if (engine::Label* label = _textField.Get())
        engine::Tweens::ScaleTo(label->GetTransform(), 0.9f, 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetRealTime();
}

}  // namespace Tavrin::Tutorial
