#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/SerializableDictionary.h"
#include "game/navigation/PopupManager.h"
#include "game/tutorial/TextPosition.h"
#include "game/tutorial/TutorialTextBehaviour.h"

namespace Tavrin::Tutorial {

// The one pointing hand every hand tutorial drives: a hand image on a screen-space canvas with a
// tap mark and caption bubbles around it. Every animation runs in real time, so a paused game
// does not stop a tutorial. While popups open, its canvas rises above them.
class TutorialHandBehaviour : public engine::Component {
public:
    using Action = std::function<void()>;

    class TextMap
        : public KestrumUtils::SerializableDictionary::SerializableDictionary<TextPosition,
                                                                               engine::Ref<TutorialTextBehaviour>> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };

    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kHideSeconds = 0.6f;
    static constexpr float kTapIconSeconds = 0.4f;
    static constexpr float kPressSeconds = 0.4f;
    static constexpr float kPressScaleSeconds = 0.9f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kReleaseSeconds = 0.3f;
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kSortOrderReturnSeconds = 0.5f;

    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;

    void Show(bool instant, Action onShown = {});
    // Fades out; the object stays active.
    void Hide(bool instant, Action onHide = {});
    void ShowTapIcon(bool play);
    void HideTapIcon(bool play);
    // The press: onStartClick when the pressed pose is reached (0.4 s), onComplete when the punch
    // after it has ended (0.9 s).
    void DoPointerDown(Action onComplete = {}, Action onStartClick = {});
    // Back to the resting pose; onComplete after 0.3 s.
    void DoPointerUp(Action onComplete = {});
    void DoTap(Action onComplete = {});
    // From the pressed pose at once back to rest.
    void DoRelease(Action onComplete = {});
    void DoPoint(Action onComplete = {});
    void PlayScaleAnimation(float speed);

    // Screen pixels.
    void SetUiPosition(const engine::Vec3& uiPoint);
    void SetWorldPosition(const engine::Vec3& worldPoint);
    void FollowToWorldPoint(const engine::Vec3& worldPosition);
    // The transform's position at the call; later movement is not followed.
    void FollowToWorldPoint(const engine::Transform& worldPoint);
    void FollowToUiPoint(engine::Transform& uiElement);
    void ToggleFollowing(bool toggle) { _followingEnabled = toggle; }
    // Every bubble gets the text; only the one at the position shows, and only for a text.
    void SetText(const std::string& text, TextPosition textPosition);
    void ChangeSortOrder(int sortingOrder);
    // Back to the resting state: bubbles hidden, tweens stopped, hand invisible, pose and canvas
    // order as at creation.
    void Dispose();

    engine::Transform* RotationPivot() const;
    // The set camera, else the scene's main camera (kept once found).
    engine::Camera* GetCamera();
    const TextMap& Texts() const { return _texts; }
    int SortOrderDefault() const { return _sortOrderDefault; }
    bool IsFollowing() const { return _followingEnabled; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_pivot", _pivot);
        ar.Field("_rotationPivot", _rotationPivot);
        ar.Field("_center", _center);
        ar.Field("_tapIcon", _tapIcon);
        ar.Field("_handImage", _handImage);
        ar.Field("_pointerDownTarget", _pointerDownTarget);
        ar.Field("_pointTarget", _pointTarget);
        ar.Field("_texts", _texts);
        ar.Field("_canvas", _canvas);
        ar.Field("_camera", _camera);
        ar.Field("_sortOrderTutorial", _sortOrderTutorial);
    }

    // For hands built in code.
    struct Parts {
        engine::Object* pivot = nullptr;
        engine::Object* rotationPivot = nullptr;
        engine::Object* center = nullptr;
        engine::Image* tapIcon = nullptr;
        engine::Image* handImage = nullptr;
        engine::Object* pointerDownTarget = nullptr;
        engine::Object* pointTarget = nullptr;
        engine::Canvas* canvas = nullptr;
    };
    // Sets the parts and records the resting state from them.
    void SetParts(const Parts& parts);
    void SetBubble(TextPosition position, TutorialTextBehaviour* bubble) { _texts.SetItem(position, bubble); }

private:
    void OnPopupOpening(const std::string& contentType);
    void OnPopupClosed(const std::string& contentType);
    void SubscribePopups();
    void RecordInitialState();
    void RestInvisible();
    void SetCanvasOrder(int order);
    // Runs the action after the seconds of real time (for a missing part whose tween would have).
    static void After(float seconds, Action action);

    engine::Ref<engine::Object> _pivot;
    engine::Ref<engine::Object> _rotationPivot;
    engine::Ref<engine::Object> _center;
    engine::Ref<engine::Image> _tapIcon;
    engine::Ref<engine::Image> _handImage;
    engine::Ref<engine::Object> _pointerDownTarget;
    engine::Ref<engine::Object> _pointTarget;
    TextMap _texts;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _camera;
    int _sortOrderTutorial = 15;

    engine::Sequence _tapSequence;
    engine::Tween _pointTween;
    engine::Ref<engine::Object> _followingUiPoint;
    engine::Vec3 _followingWorldPosition{0};
    bool _followWorldPoint = false;
    bool _followUiPoint = false;
    bool _followingEnabled = false;
    int _sortOrderDefault = 0;
    engine::Tween _sortOrderChangeDelayTween;
    bool _isRegisteredEvents = false;
    engine::Ref<KestrumNavigation::PopupManager> _popupManager;
    engine::Vec3 _initialScale{1};
    engine::Vec3 _initialLocalPosition{0};
    engine::Quat _initialCenterLocalRotation{1, 0, 0, 0};
    engine::Quat _initialPivotLocalRotation{1, 0, 0, 0};
    engine::Quat _initialRotation{1, 0, 0, 0};
    engine::Quat _initialContentRotation{1, 0, 0, 0};
    engine::Color _initialTapIconColor{1, 1, 1, 0};
};

}  // namespace Tavrin::Tutorial
