/*
 * Animates the shared tutorial hand with tweens and brings it back to a recorded resting state.
 * OnCreate or SetParts records that state and hides the hand; presses, releases and pointing then
 * move the parts away from it and back, and Dispose restores it. Press and release share
 * _tapSequence, so starting one replaces the other, while pointing uses _pointTween. OnFrame keeps
 * the hand on a followed point, and popup events raise and lower the canvas. Parts may be missing:
 * their animation is skipped, but the timing of the callbacks is kept.
 */
#include "game/tutorial/TutorialHandBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/navigation/Nav.h"

namespace Tavrin::Tutorial {

namespace {
// Turns an empty reference into a null transform, so callers need a single check for a missing
// part.
engine::Transform* TransformOf(const engine::Ref<engine::Object>& ref) {
    engine::Object* o = ref.Get();
    return o ? &o->GetTransform() : nullptr;
}
// Calling an empty std::function throws, and the callbacks here are optional.
void Call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

// Recording comes first because it sets the colour that RestInvisible gives the tap icon.
void TutorialHandBehaviour::OnCreate() {
    RecordInitialState();
    RestInvisible();
}

// Replaces every part listed in Parts, so a field left out becomes null; bubbles and camera stay
// as they are. Call it while the parts are at rest, since their current pose becomes the one that
// later animations return to.
void TutorialHandBehaviour::SetParts(const Parts& parts) {
    _pivot = parts.pivot;
    _rotationPivot = parts.rotationPivot;
    _center = parts.center;
    _tapIcon = parts.tapIcon;
    _handImage = parts.handImage;
    _pointerDownTarget = parts.pointerDownTarget;
    _pointTarget = parts.pointTarget;
    _canvas = parts.canvas;
    RecordInitialState();
    RestInvisible();
}

// The hand is shared and outlives scenes: until a tutorial shows it, nothing of it may be seen,
// whatever the scene data's colours say.
void TutorialHandBehaviour::RestInvisible() {
    if (engine::Image* image = _handImage.Get()) image->SetColor(image->GetColor().WithAlpha(0));
    if (engine::Image* icon = _tapIcon.Get()) icon->SetColor(_initialTapIconColor);
}

// A missing part leaves its earlier recorded values in place. The hand's own rotation is recorded
// in world space and the parts' in local space, and Dispose writes them back the same way.
void TutorialHandBehaviour::RecordInitialState() {
    if (engine::Transform* pivot = TransformOf(_pivot)) {
        _initialScale = pivot->LocalScale();
        _initialPivotLocalRotation = pivot->LocalRotation();
    }
    if (engine::Transform* center = TransformOf(_center)) {
        _initialLocalPosition = center->LocalPosition();
        _initialCenterLocalRotation = center->LocalRotation();
    }
    _initialRotation = GetTransform().Rotation();
    if (engine::Transform* content = TransformOf(_rotationPivot)) _initialContentRotation = content->LocalRotation();
    // Not read from the icon: the resting tap mark is always clear white.
    _initialTapIconColor = engine::Color(1, 1, 1, 0);
    // Read this while the canvas has its usual order; taken during a popup, the raised order would
    // become the default.
    if (engine::Canvas* canvas = _canvas.Get()) _sortOrderDefault = canvas->SortingOrder();
}

void TutorialHandBehaviour::OnEnabled() { SubscribePopups(); }

// The popup manager may be made later in the same scene load than the hand.
void TutorialHandBehaviour::OnFirstFrame() { SubscribePopups(); }

// Called on enabling and again on the first frame. The flag prevents handlers being added twice,
// and stays false when there is no manager yet, so the second call can try again.
void TutorialHandBehaviour::SubscribePopups() {
    if (_isRegisteredEvents) return;
    KestrumNavigation::PopupManager* popups = KestrumNavigation::Nav::Popup();
    if (!popups) return;
    popups->Opening.Add(&TutorialHandBehaviour::OnPopupOpening, this);
    popups->Closed.Add(&TutorialHandBehaviour::OnPopupClosed, this);
    // Kept so that OnDisabled removes the handlers from this same manager, whatever Nav::Popup
    // returns by then.
    _popupManager = popups;
    _isRegisteredEvents = true;
}

void TutorialHandBehaviour::OnDisabled() {
    _isRegisteredEvents = false;
    if (KestrumNavigation::PopupManager* popups = _popupManager.Get()) {
        popups->Opening.Remove(&TutorialHandBehaviour::OnPopupOpening, this);
        popups->Closed.Remove(&TutorialHandBehaviour::OnPopupClosed, this);
    }
    // A delayed order change still pending now finds no manager and puts the default order back.
    _popupManager.Reset();
}

void TutorialHandBehaviour::OnPopupOpening(const std::string& /*contentType*/) { SetCanvasOrder(_sortOrderTutorial); }

// Each close restarts the wait, so only the last one counts: closes at 0 s and 0.3 s lead to a
// single check at 0.8 s. The canvas stays raised if a popup is active at that moment.
void TutorialHandBehaviour::OnPopupClosed(const std::string& /*contentType*/) {
    _sortOrderChangeDelayTween.Kill();
    engine::Ref<TutorialHandBehaviour> self(this);
    _sortOrderChangeDelayTween = engine::Tweens::DelayedCall(
        kSortOrderReturnSeconds,
        [self] {
            TutorialHandBehaviour* hand = self.Get();
            if (!hand) return;
            KestrumNavigation::PopupManager* popups = hand->_popupManager.Get();
            if (!popups || !popups->ActivePopupView()) hand->SetCanvasOrder(hand->_sortOrderDefault);
        },
        true);
}

void TutorialHandBehaviour::SetCanvasOrder(int order) {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetSortingOrder(order);
}

void TutorialHandBehaviour::After(float seconds, Action action) {
    if (!action) return;
    // The tween is not stored, so Dispose does not cancel it; the action has to cope with a hand
    // that was reset or destroyed meanwhile.
    engine::Tweens::DelayedCall(seconds, std::move(action), true);
}

// The world point is projected anew each frame, so the hand stays on it while the camera moves. If
// both kinds of following are set, the UI point is applied last and wins.
void TutorialHandBehaviour::OnFrame() {
    if (!_followingEnabled) return;
    if (_followWorldPoint) SetWorldPosition(_followingWorldPosition);
    if (_followUiPoint) {
        if (engine::Object* ui = _followingUiPoint.Get()) SetUiPosition(ui->GetTransform().Position());
    }
}

void TutorialHandBehaviour::Show(bool instant, Action onShown) {
    if (!GetObject().ActiveSelf()) GetObject().SetActive(true);
    engine::Image* image = _handImage.Get();
    // An earlier fade must end first, or two tweens would write the same alpha.
    if (image) engine::Tweens::Kill(image);
    if (instant) {
        if (image) image->SetColor(engine::Color::White());
        // An instant show runs the callback inside this call; otherwise it comes after 1 s, with
        // or without an image.
        Call(onShown);
        return;
    }
    if (!image) return After(kShowSeconds, std::move(onShown));
    engine::Tween fade = engine::Tweens::FadeTo(*image, 1.0f, kShowSeconds).SetRealTime();
    if (onShown) fade.OnComplete(std::move(onShown));
}

void TutorialHandBehaviour::Hide(bool instant, Action onHide) {
    // The tap mark goes with the hand: its 0.4 s fade ends before the hand's 0.6 s one, and an
    // instant hide clears both at once.
    HideTapIcon(!instant);
    engine::Image* image = _handImage.Get();
    if (image) engine::Tweens::Kill(image);
    if (instant) {
        if (image) image->SetColor(image->GetColor().WithAlpha(0));
        Call(onHide);
        return;
    }
    if (!image) return After(kHideSeconds, std::move(onHide));
    engine::Tween fade = engine::Tweens::FadeTo(*image, 0.0f, kHideSeconds).SetRealTime();
    if (onHide) fade.OnComplete(std::move(onHide));
}

void TutorialHandBehaviour::ShowTapIcon(bool play) {
    engine::Image* icon = _tapIcon.Get();
    if (!icon) return;
    engine::Tweens::Kill(icon);
    if (play) engine::Tweens::FadeTo(*icon, 1.0f, kTapIconSeconds).SetEase(engine::Ease::OutBack).SetRealTime();
    else icon->SetColor(icon->GetColor().WithAlpha(1));
}

void TutorialHandBehaviour::HideTapIcon(bool play) {
    engine::Image* icon = _tapIcon.Get();
    if (!icon) return;
    engine::Tweens::Kill(icon);
    if (play) engine::Tweens::FadeTo(*icon, 0.0f, kTapIconSeconds).SetEase(engine::Ease::OutBack).SetRealTime();
    else icon->SetColor(icon->GetColor().WithAlpha(0));
}

// The centre reaches the pressed pose after 0.4 s while the pivot shrinks over 0.9 s. The 0.5 s
// punch starts at 0.4 s, so it ends together with the shrinking.
void TutorialHandBehaviour::DoPointerDown(Action onComplete, Action onStartClick) {
    _tapSequence.Kill();
    _tapSequence = engine::Tweens::Sequence().SetRealTime();
    engine::Transform* pivot = TransformOf(_pivot);
    engine::Transform* center = TransformOf(_center);
    engine::Transform* target = TransformOf(_pointerDownTarget);
    // Scaling from the recorded size keeps repeated presses from adding up: a resting scale of 1
    // goes to 0.9 each time, not to 0.81 on the second press.
    if (pivot)
        _tapSequence.Join(engine::Tweens::ScaleTo(*pivot, _initialScale * kPressedScale, kPressScaleSeconds)
                              .SetEase(engine::Ease::OutQuad));
    if (center && target) {
        _tapSequence.Join(
            engine::Tweens::LocalRotateTo(*center, target->LocalRotation(), kPressSeconds).SetEase(engine::Ease::InCubic));
        _tapSequence.Join(
            engine::Tweens::LocalMoveTo(*center, target->LocalPosition(), kPressSeconds).SetEase(engine::Ease::InQuad));
    }
    // The pressed pose is reached when the turn ends; a callback at that time works with or
    // without the parts.
    engine::Ref<TutorialHandBehaviour> self(this);
    _tapSequence.InsertCallback(kPressSeconds, [self, onComplete = std::move(onComplete), onStartClick = std::move(onStartClick)] {
        TutorialHandBehaviour* hand = self.Get();
        if (!hand) return;
        Call(onStartClick);
        // onStartClick may have destroyed the hand, so the reference is checked again before the
        // raw pointer is used.
        if (!self) return;
        hand->ShowTapIcon(true);
        engine::Transform* p = TransformOf(hand->_pivot);
        if (!p) return After(kPunchSeconds, onComplete);
        // The punch is a tween of its own outside _tapSequence, so killing that sequence does not
        // end it; Dispose stops it through the pivot.
        engine::Tween punch =
            engine::Tweens::PunchRotation(*p, engine::Vec3(0, 0, 3), kPunchSeconds, 2, 1).SetEase(engine::Ease::Linear).SetRealTime();
        if (onComplete) punch.OnComplete(onComplete);
    });
}

void TutorialHandBehaviour::DoPointerUp(Action onComplete) {
    _tapSequence.Kill();
    _tapSequence = engine::Tweens::Sequence().SetRealTime();
    // This fade takes 0.4 s and the release 0.3 s, so the mark is still fading when onComplete
    // runs.
    HideTapIcon(true);
    engine::Transform* pivot = TransformOf(_pivot);
    engine::Transform* center = TransformOf(_center);
    if (center) {
        _tapSequence.Join(engine::Tweens::LocalMoveTo(*center, _initialLocalPosition, kReleaseSeconds).SetEase(engine::Ease::OutQuad));
        _tapSequence.Join(
            engine::Tweens::LocalRotateTo(*center, _initialCenterLocalRotation, kReleaseSeconds).SetEase(engine::Ease::OutQuad));
    }
    if (pivot) _tapSequence.Join(engine::Tweens::ScaleTo(*pivot, _initialScale, kReleaseSeconds).SetEase(engine::Ease::OutQuad));
    // Inserted at a fixed time, so it also fires when there is neither pivot nor centre to
    // animate.
    if (onComplete) _tapSequence.InsertCallback(kReleaseSeconds, std::move(onComplete));
}

// Press and release in a row take 0.9 + 0.3 = 1.2 s. If the hand is destroyed during the press,
// onComplete does not run.
void TutorialHandBehaviour::DoTap(Action onComplete) {
    engine::Ref<TutorialHandBehaviour> self(this);
    DoPointerDown([self, onComplete = std::move(onComplete)] {
        if (TutorialHandBehaviour* hand = self.Get()) hand->DoPointerUp(onComplete);
    });
}

// The pressed pose is set before DoPointerUp because the release tweens start from wherever the
// parts are.
void TutorialHandBehaviour::DoRelease(Action onComplete) {
    if (engine::Transform* pivot = TransformOf(_pivot)) pivot->SetLocalScale(_initialScale * kPressedScale);
    engine::Transform* center = TransformOf(_center);
    if (engine::Transform* target = TransformOf(_pointerDownTarget); center && target) {
        center->SetLocalRotation(target->LocalRotation());
        center->SetLocalPosition(target->LocalPosition());
    }
    DoPointerUp(std::move(onComplete));
}

void TutorialHandBehaviour::DoPoint(Action onComplete) {
    if (engine::Image* icon = _tapIcon.Get()) icon->SetColor(icon->GetColor().WithAlpha(0));
    _pointTween.Kill();
    engine::Transform* center = TransformOf(_center);
    engine::Transform* target = TransformOf(_pointTarget);
    // Matches the full gesture, 0.3 s out and 0.4 s back, so a tutorial looping on the callback
    // keeps its rhythm.
    if (!center || !target) return After(0.7f, std::move(onComplete));
    engine::Ref<TutorialHandBehaviour> self(this);
    _pointTween = engine::Tweens::LocalMoveTo(*center, target->LocalPosition(), 0.3f)
                      .SetEase(engine::Ease::OutQuad)
                      .SetRealTime()
                      .OnComplete([self, onComplete = std::move(onComplete)] {
                          TutorialHandBehaviour* hand = self.Get();
                          engine::Transform* c = hand ? TransformOf(hand->_center) : nullptr;
                          if (!c) return;
                          // The way back replaces the finished tween in _pointTween, so a later
                          // DoPoint or Dispose can stop this half too.
                          hand->_pointTween = engine::Tweens::LocalMoveTo(*c, hand->_initialLocalPosition, 0.4f)
                                                  .SetEase(engine::Ease::InQuad)
                                                  .SetRealTime();
                          if (onComplete) hand->_pointTween.OnComplete(onComplete);
                      });
}

void TutorialHandBehaviour::PlayScaleAnimation(float speed) {
    engine::Transform* pivot = TransformOf(_pivot);
    if (!pivot) return;
    // Written as a negation so that NaN is refused along with zero and negative speeds.
    if (!(speed > 0)) {
        engine::Log::Warning(fmt::format("{}: the pulse speed must be above 0 (got {})", ToString(), speed));
        return;
    }
    // Pulses endlessly between the current scale and 0.8 of it. At speed 2 each way takes 0.6 / 2
    // = 0.3 s; Dispose ends it by killing the pivot's tweens.
    engine::Tweens::ScaleTo(*pivot, pivot->LocalScale() * 0.8f, 0.6f / speed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetRealTime();
}

void TutorialHandBehaviour::SetUiPosition(const engine::Vec3& uiPoint) { GetTransform().SetPosition(uiPoint); }

void TutorialHandBehaviour::SetWorldPosition(const engine::Vec3& worldPoint) {
    engine::Camera* camera = GetCamera();
    if (!camera) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    // The projected depth is dropped, as the hand is placed by screen x and y alone.
    SetUiPosition(engine::Vec3(screen.x, screen.y, 0));
}

void TutorialHandBehaviour::FollowToWorldPoint(const engine::Vec3& worldPosition) {
    _followingWorldPosition = worldPosition;
    _followingEnabled = true;
    _followWorldPoint = true;
    SetWorldPosition(worldPosition);
}

void TutorialHandBehaviour::FollowToWorldPoint(const engine::Transform& worldPoint) { FollowToWorldPoint(worldPoint.Position()); }

void TutorialHandBehaviour::FollowToUiPoint(engine::Transform& uiElement) {
    // A reference to the object is kept, not the transform's address, so OnFrame can tell when the
    // element is gone and leaves the hand where it was.
    _followingUiPoint = &uiElement.GetObject();
    _followingEnabled = true;
    _followUiPoint = true;
    SetUiPosition(uiElement.Position());
}

// An empty text hides every bubble, whatever position is given; Dispose relies on this.
void TutorialHandBehaviour::SetText(const std::string& text, TextPosition textPosition) {
    for (const auto& [position, ref] : _texts) {
        TutorialTextBehaviour* bubble = ref.Get();
        if (!bubble) continue;
        bubble->SetText(text);
        if (!text.empty() && position == textPosition) bubble->Show();
        else bubble->Hide();
    }
}

// _sortOrderDefault is not changed, so a closing popup or Dispose later undoes this order.
void TutorialHandBehaviour::ChangeSortOrder(int sortingOrder) { SetCanvasOrder(sortingOrder); }

// Tweens are killed before the pose is restored, otherwise a running one would overwrite it on the
// next frame.
void TutorialHandBehaviour::Dispose() {
    SetText("", TextPosition::Top);
    for (const auto& [position, ref] : _texts)
        if (TutorialTextBehaviour* bubble = ref.Get()) bubble->Dispose();

    _pointTween.Kill();
    _tapSequence.Kill();
    // Nothing in this class tweens the hand's own transform, so this stops tweens started on it
    // from outside.
    engine::Tweens::Kill(GetTransform());
    engine::Transform* pivot = TransformOf(_pivot);
    engine::Transform* center = TransformOf(_center);
    if (pivot) engine::Tweens::Kill(*pivot);
    if (center) engine::Tweens::Kill(*center);
    if (engine::Image* image = _handImage.Get()) engine::Tweens::Kill(image);

    // Also ends a running fade of the tap icon, which would otherwise change the colour restored
    // below.
    Hide(true);

    if (pivot) {
        pivot->SetLocalScale(_initialScale);
        pivot->SetLocalRotation(_initialPivotLocalRotation);
    }
    if (center) {
        center->SetLocalPosition(_initialLocalPosition);
        center->SetLocalRotation(_initialCenterLocalRotation);
    }
    if (engine::Transform* content = TransformOf(_rotationPivot)) content->SetLocalRotation(_initialContentRotation);
    if (engine::Image* icon = _tapIcon.Get()) icon->SetColor(_initialTapIconColor);
    // Only the rotation is restored; the hand's position stays where it was last put.
    GetTransform().SetRotation(_initialRotation);

    // With both flags off OnFrame moves nothing, even though _followingEnabled keeps its value.
    _followWorldPoint = false;
    _followUiPoint = false;
    _sortOrderChangeDelayTween.Kill();
    SetCanvasOrder(_sortOrderDefault);
}

engine::Transform* TutorialHandBehaviour::RotationPivot() const { return TransformOf(_rotationPivot); }

engine::Camera* TutorialHandBehaviour::GetCamera() {
    // A failed search is not remembered: without a main camera the result is null,
    // SetWorldPosition leaves the hand in place, and the next call looks again.
    if (!_camera) _camera = engine::Camera::Main(GetWorld());
    return _camera.Get();
}

}  // namespace Tavrin::Tutorial
