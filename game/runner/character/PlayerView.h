#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/runner/character/PlayerAnimation.h"
#include "game/runner/character/PlayerController.h"

// Presents the character: drives its animation (model per tier band, weapon per tier, movement
// and attack parameters), tints its material while it is hurt, shows damage numbers, keeps the
// experience ("year") label over it and plays the upgrade burst. Reads the state machine and the
// shot maker of the character's controller, whose creation hook runs first. Every scene
// reference may be missing: what is there is driven, the rest is warned about and skipped.
class PlayerView : public engine::Component {
public:
    static constexpr const char* kUpgradedVFXTag = "UpgradedVFX";
    static constexpr float kUpgradedVFXSeconds = 1.0f;
    // The unhurt colour is taken again this long (real time) after the first frame.
    static constexpr float kOriginalColorDelay = 0.5f;
    // How long an enemy bullet's tint lasts when there is no damage number to time it by.
    static constexpr float kFallbackTintSeconds = 1.0f;
    inline static const engine::Vec3 kDamageNumberOffset{0, 1, 0};

    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // A knock-back: tinted until it ends.
    virtual void PlayerStateMachine_OnEnteredDamagedState(float damage);
    void PlayerStateMachine_OnFinishedDamagedState();
    void PlayerStateMachine_OnIdle(bool);
    void PlayerStateMachine_OnMoving(bool isMoving);
    void ExperienceFeature_OnExperienceChanged();
    void ExperienceFeature_OnTierChanged();
    void InputController_OnDragging(engine::Vec3);
    void FeatureController_OnUpgraded();
    void FeatureController_OnAttackSpeedChanged();
    // An enemy bullet: tinted for the lifetime of its damage number.
    void PlayerController_OnTookDamage(float damage);
    void YearProgress_OnProgressed(int) {}

    // Shows -damage over the character, riding along with it. Returns the number's id, or 0 when
    // there is no damage-number template.
    std::uint64_t PresentDamageVFX(float damage);

    ::PlayerAnimation& PlayerAnimation() { return _playerAnimation; }
    const ::PlayerAnimation& PlayerAnimation() const { return _playerAnimation; }
    engine::Color OriginalColor() const { return _originalColor; }
    engine::Color DamagedColor() const { return _damagedColor; }
    void SetDamagedColor(const engine::Color& c) { _damagedColor = c; }
    void SetPlayerController(PlayerController* controller) { _playerController = controller; }
    void SetSkinnedMeshRenderer(engine::MeshRenderer* renderer) { _skinnedMeshRenderer = renderer; }
    void SetTakeHitVFX(engine::DamageNumberEffect* effect) { _takeHitVFX = effect; }
    void SetYearText(engine::Label* label) { _yeartext = label; }
    void SetYearUI(engine::Object* o) { _yearUI = o; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_playerAnimation", _playerAnimation);
        ar.Field("_playerController", _playerController);
        ar.Field("_skinnedMeshRenderer", _skinnedMeshRenderer);
        ar.Field("_damagedColor", _damagedColor);
        ar.Field("_takeHitVFX", _takeHitVFX);
        ar.Field("_yeartext", _yeartext);
        ar.Field("_yearUI", _yearUI);
    }

private:
    void RegisterEvents();
    void UnregisterEvents();
    // The controller's state machine; null without a controller (or before its creation hook).
    PlayerStateMachine* StateMachine() const;
    // The experience tier; 1 (warned) without feature values.
    int CurrentTier();
    // The current weapon's bullet tag onto the shot maker.
    void ApplyBulletTag();
    void SetMaterialColor(const engine::Color& c);
    // False (warned) without a renderer.
    bool TryGetMaterialColor(engine::Color& out);
    void RestoreOriginalColor();
    void WarnOnce(bool& warned, std::string_view text);

    ::PlayerAnimation _playerAnimation;
    engine::Color _originalColor = engine::Color::White();
    engine::Ref<PlayerController> _playerController;
    engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
    engine::Color _damagedColor = engine::Color::Red();
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    engine::Ref<engine::Label> _yeartext;
    engine::Ref<engine::Object> _yearUI;

    bool _registered = false;
    // The state machine's events are the controller's; tokens come off safely even when the
    // controller went first.
    std::vector<engine::Subscription> _stateMachineSubscriptions;
    // Whether the damaged colour is showing, so the late re-reading of the unhurt colour does not
    // take the tint for it.
    bool _tinted = false;
    engine::Tween _restoreColor;
    engine::Tween _rereadOriginalColor;
    bool _warnedNoController = false;
    bool _warnedNoFeatures = false;
    bool _warnedNoRenderer = false;
    bool _warnedNoTakeHitVFX = false;
    bool _warnedNoYearText = false;
    bool _warnedNoYearUI = false;
    bool _warnedNoBulletTag = false;
};
