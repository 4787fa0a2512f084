/*
 * Turns gameplay signals into what is seen of the character. The signals come in two groups: the
 * controller's state machine, held as tokens that may have to wait for the machine, and static
 * events guarded by one flag. Creation sets up colour and animation before subscribing; disabling
 * drops both groups, and enabling takes them up again and re-applies the movement state.
 * Knock-backs and bullet hits share the damaged colour and the tinted flag, but the first ends on
 * a signal and the second on a timer.
 */
#include "game/runner/character/PlayerView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/progression/FeatureController.h"
#include "game/progression/YearProgress.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/effects/VFXSpawner.h"
#include "game/shell/InputController.h"

void PlayerView::OnCreate() {
    _playerAnimation.SetOwnerName(ToString());
    if (const PlayerController* controller = _playerController.Get()) {
        // A controller without its machine is only reported here; RegisterEvents looks for the
        // machine again on each enable.
        if (!controller->PlayerStateMachine())
            WarnOnce(_warnedNoController,
                     "the _playerController has not been created yet; its states and shots are not followed");
    } else {
        WarnOnce(_warnedNoController,
                 "no _playerController; the character's states, hits and bullet tag are not followed");
    }
    // Without a renderer this leaves the default white as the unhurt colour.
    TryGetMaterialColor(_originalColor);
    // The animation has to be set up for the tier before ApplyBulletTag, which reads the tag from
    // the animation's current weapon.
    _playerAnimation.InitializePlayer(CurrentTier());
    ApplyBulletTag();
    RegisterEvents();
}

void PlayerView::OnEnabled() {
    // The creation hook has subscribed already; this takes the signals up again after a
    // deactivation of the character.
    RegisterEvents();
    // Signals sent while the view was disabled were missed, so the movement handlers are called
    // directly from the state as it stands now. A missing machine or a machine not yet started
    // counts as idle; a state other than Idle is shown as moving and attacking.
    const PlayerStateMachine* machine = StateMachine();
    const BasePlayerState* state = machine ? machine->CurrentState() : nullptr;
    if (state && state->GetActiveState() != EState::Idle)
        PlayerStateMachine_OnMoving(true);
    else
        PlayerStateMachine_OnIdle(true);
}

void PlayerView::OnFirstFrame() {
    // By now the scene shows the character's own colour; that one counts as unhurt.
    _rereadOriginalColor = engine::Tweens::DelayedCall(
        kOriginalColorDelay,
        [self = engine::Ref<PlayerView>(this)] {
            PlayerView* view = self.Get();
            // If a hit's tint is showing when the delay runs out, the colour read at creation
            // stays the one to restore.
            if (view && !view->_tinted) view->TryGetMaterialColor(view->_originalColor);
        },
        true);
}

// Drops only the subscriptions. The two delayed calls stay pending and are killed on destruction.
void PlayerView::OnDisabled() { UnregisterEvents(); }

void PlayerView::OnDestroyed() {
    _restoreColor.Kill();
    _rereadOriginalColor.Kill();
}

// The two groups have separate guards because the machine may be missing while the static events
// can be joined at once. A call that finds no machine still registers the rest, and a later call
// then adds just the machine's four handlers.
void PlayerView::RegisterEvents() {
    // The machine may come later than the view when the controller was created after it.
    if (_stateMachineSubscriptions.empty()) {
        if (PlayerStateMachine* m = StateMachine()) {
            _stateMachineSubscriptions.push_back(
                m->EnteredDamagedState.Subscribe([this](float d) { PlayerStateMachine_OnEnteredDamagedState(d); }));
            _stateMachineSubscriptions.push_back(
                m->FinishedDamagedState.Subscribe([this] { PlayerStateMachine_OnFinishedDamagedState(); }));
            _stateMachineSubscriptions.push_back(m->Idle.Subscribe([this](bool on) { PlayerStateMachine_OnIdle(on); }));
            _stateMachineSubscriptions.push_back(
                m->Moving.Subscribe([this](bool on) { PlayerStateMachine_OnMoving(on); }));
        }
    }
    if (_registered) return;
    _registered = true;
    // Each Add needs a Remove with the same method and object in UnregisterEvents; a pair left
    // incomplete would keep a disabled view reacting.
    ExperienceFeature::ExperienceChanged.Add(&PlayerView::ExperienceFeature_OnExperienceChanged, this);
    ExperienceFeature::TierChanged.Add(&PlayerView::ExperienceFeature_OnTierChanged, this);
    InputController::Dragging.Add(&PlayerView::InputController_OnDragging, this);
    FeatureController::Upgraded.Add(&PlayerView::FeatureController_OnUpgraded, this);
    FeatureController::AttackSpeedChanged.Add(&PlayerView::FeatureController_OnAttackSpeedChanged, this);
    PlayerController::TookDamage.Add(&PlayerView::PlayerController_OnTookDamage, this);
    YearProgress::Progressed.Add(&PlayerView::YearProgress_OnProgressed, this);
}

void PlayerView::UnregisterEvents() {
    // Dropping the tokens detaches the four handlers, and the empty vector is what lets the next
    // RegisterEvents subscribe to the machine again.
    _stateMachineSubscriptions.clear();
    if (!_registered) return;
    _registered = false;
    ExperienceFeature::ExperienceChanged.Remove(&PlayerView::ExperienceFeature_OnExperienceChanged, this);
    ExperienceFeature::TierChanged.Remove(&PlayerView::ExperienceFeature_OnTierChanged, this);
    InputController::Dragging.Remove(&PlayerView::InputController_OnDragging, this);
    FeatureController::Upgraded.Remove(&PlayerView::FeatureController_OnUpgraded, this);
    FeatureController::AttackSpeedChanged.Remove(&PlayerView::FeatureController_OnAttackSpeedChanged, this);
    PlayerController::TookDamage.Remove(&PlayerView::PlayerController_OnTookDamage, this);
    YearProgress::Progressed.Remove(&PlayerView::YearProgress_OnProgressed, this);
}

// Looked up on each call instead of being cached, so a machine that appears after the view is
// found the next time one is needed.
PlayerStateMachine* PlayerView::StateMachine() const {
    const PlayerController* controller = _playerController.Get();
    return controller ? controller->PlayerStateMachine() : nullptr;
}

int PlayerView::CurrentTier() {
    const FeatureController* features = FeatureController::instance();
    // The initialized check has to come first, since the tier is read through the feature without
    // a further null check.
    if (features && features->IsInitialized()) return features->ExperienceFeature()->Tier();
    WarnOnce(_warnedNoFeatures, "no feature values; the character shows tier 1");
    return 1;
}

// Has to run again whenever the weapon changes, as the controller is handed the tag and does not
// ask for it. Without a controller it does nothing; OnCreate has reported that already.
void PlayerView::ApplyBulletTag() {
    PlayerController* controller = _playerController.Get();
    if (!controller) return;
    const std::string& tag = _playerAnimation.GetBulletTag();
    // A weapon without a tag (or no weapon at all) would leave the character unable to shoot.
    if (tag.empty()) {
        WarnOnce(_warnedNoBulletTag, "the current weapon has no bulletTag; the shots keep their pool tag");
        return;
    }
    controller->SetBulletTag(tag);
}

void PlayerView::SetMaterialColor(const engine::Color& c) {
    if (engine::MeshRenderer* renderer = _skinnedMeshRenderer.Get())
        renderer->MaterialInstance().SetColor(c);
    else
        WarnOnce(_warnedNoRenderer, "no _skinnedMeshRenderer; the character is not tinted");
}

// On failure the output is left untouched, so the caller's earlier colour survives.
bool PlayerView::TryGetMaterialColor(engine::Color& out) {
    engine::MeshRenderer* renderer = _skinnedMeshRenderer.Get();
    if (!renderer) {
        WarnOnce(_warnedNoRenderer, "no _skinnedMeshRenderer; the character is not tinted");
        return false;
    }
    out = renderer->MaterialInstance().GetColor();
    return true;
}

// The common end of both kinds of tint. The flag is cleared along with the colour so that a
// re-reading still pending may take the shown colour again.
void PlayerView::RestoreOriginalColor() {
    SetMaterialColor(_originalColor);
    _tinted = false;
}

std::uint64_t PlayerView::PresentDamageVFX(float damage) {
    engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    if (!effect) {
        WarnOnce(_warnedNoTakeHitVFX, fmt::format("no _takeHitVFX; no damage numbers, and an enemy bullet's tint lasts "
                                                  "{0} s",
                                                  kFallbackTintSeconds));
        return 0;
    }
    engine::Transform& character = GetTransform();
    // For 10 damage at (2, 0, 30) the number starts at (2, 1, 30) with the value -10; the
    // transform is passed along so the number can follow the character.
    return effect->Spawn(character.Position() + kDamageNumberOffset, -damage, &character);
}

// Starts no timer of its own; the machine's finished signal brings the colour back.
void PlayerView::PlayerStateMachine_OnEnteredDamagedState(float damage) {
    SetMaterialColor(_damagedColor);
    _tinted = true;
    PresentDamageVFX(damage);
}

void PlayerView::PlayerStateMachine_OnFinishedDamagedState() { RestoreOriginalColor(); }

// The argument is ignored: either value selects the idle movement.
void PlayerView::PlayerStateMachine_OnIdle(bool) {
    _playerAnimation.SetCurrentMovementType(MovementType::Idle);
    _playerAnimation.SetMovement(MovementType::Idle);
}

// False still selects the walk; the flag decides only whether the character attacks.
void PlayerView::PlayerStateMachine_OnMoving(bool isMoving) {
    _playerAnimation.SetCurrentMovementType(MovementType::Walk);
    _playerAnimation.SetMovement(MovementType::Walk);
    _playerAnimation.SetIsAttacking(isMoving);
}

void PlayerView::PlayerController_OnTookDamage(float damage) {
    SetMaterialColor(_damagedColor);
    _tinted = true;
    PresentDamageVFX(damage);
    const engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    // The wait follows the template's lifetime. With 0.8 s and hits at 0 s and 0.5 s, the first
    // wait is dropped and the colour returns at 1.3 s.
    const float seconds = effect ? effect->Lifetime() : kFallbackTintSeconds;
    // A later hit restarts the wait, so each hit stays tinted as long as its own number shows.
    _restoreColor.Kill();
    _restoreColor = engine::Tweens::DelayedCall(
        seconds,
        [self = engine::Ref<PlayerView>(this)] {
            if (PlayerView* view = self.Get()) view->RestoreOriginalColor();
        },
        true);
}

void PlayerView::ExperienceFeature_OnExperienceChanged() {
    const FeatureController* features = FeatureController::instance();
    // Until the features are initialized there is no value to show, and the label keeps its text.
    if (!features || !features->IsInitialized()) return;
    engine::Label* label = _yeartext.Get();
    if (!label) {
        WarnOnce(_warnedNoYearText, "no _yeartext; the experience is not shown");
        return;
    }
    label->SetText(fmt::format("{0}", features->ExperienceFeature()->Experience()));
}

// The new level is set before the model is switched and the animation told of the change. The
// bullet tag comes last, because it is read from the weapon the animation holds after those steps.
void PlayerView::ExperienceFeature_OnTierChanged() {
    const int tier = CurrentTier();
    _playerAnimation.SetCurrentLevel(tier);
    _playerAnimation.SwitchModelToLevel(tier);
    _playerAnimation.OnLevelChanged();
    ApplyBulletTag();
}

// The drag position is ignored. The label takes its x from the character, which steering keeps
// within the lane, and keeps its own y and z.
void PlayerView::InputController_OnDragging(engine::Vec3) {
    engine::Object* yearUI = _yearUI.Get();
    if (!yearUI) {
        WarnOnce(_warnedNoYearUI, "no _yearUI; the experience label does not follow the character");
        return;
    }
    engine::Transform& label = yearUI->GetTransform();
    engine::Vec3 at = label.Position();
    at.x = GetTransform().Position().x;
    label.SetPosition(at);
}

// Passes a position and not a transform, unlike the damage number, so the burst is placed where
// the character stood at the upgrade.
void PlayerView::FeatureController_OnUpgraded() {
    VFXSpawner::SpawnVFX(kUpgradedVFXTag, GetTransform().Position(), engine::Vec3(270, 0, 0), kUpgradedVFXSeconds);
}

// The event carries no value, so the multiplier is read from the feature; before initialization
// the animation keeps its speed.
void PlayerView::FeatureController_OnAttackSpeedChanged() {
    const FeatureController* features = FeatureController::instance();
    if (!features || !features->IsInitialized()) return;
    _playerAnimation.SetAttackingAnimationSpeed(features->AttackSpeedFeature()->PlayerAttackSpeedMultiplier());
}

// The caller's flag is set on the first report and not cleared afterwards, so a warning appears
// once in a view's life. Callers that share a flag also share that one report: a missing
// controller and a missing machine, or reading and setting the colour without a renderer.
void PlayerView::WarnOnce(bool& warned, std::string_view text) {
    if (warned) return;
    warned = true;
    engine::Log::Warning(fmt::format("{0}: {1}", ToString(), text));
}
