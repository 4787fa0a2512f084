/*
 * Connects a gate's hits and the player's entry to its state machine and its effect. Creation
 * makes the states, subscribes to the active one and builds the effect object; the first frame
 * then enters the active state. Hits and entries go to whichever state is current, and the active
 * state's trigger event comes back here to apply the coefficient.
 */
#include "game/runner/gates/GateController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/runner/gates/GateCooldown.h"
#include "game/runner/gates/GateFactory.h"
#include "game/shell/AudioPlayer.h"

void GateController::OnCreate() {
    // Must come first: the states do not exist before this call, and the next line uses the active
    // one at once.
    _gateStateMachine->OnCreate(_gateData, engine::Ref<engine::Component>(this));
    _gateStateMachine->GetActiveState()->TriggerEntered.Add(&GateController::ActiveState_OnTriggerEntered, this);
    gate = GateFactory::Create(_gateData.gateEffectType);
    if (!gate)
        engine::Log::Warning(fmt::format("{0}: gateEffectType {1} is none of the four; passing the gate does nothing",
                                         ToString(), static_cast<int>(_gateData.gateEffectType)));
}

void GateController::OnFirstFrame() { _gateStateMachine->TransitionTo(_gateStateMachine->GetActiveState()); }

void GateController::OnDisabled() {
    if (ActiveState* active = _gateStateMachine->GetActiveState())
        active->TriggerEntered.Remove(&GateController::ActiveState_OnTriggerEntered, this);
}

void GateController::TakeDamage(float power, std::function<void()> onFinished) {
    // Stored before the state handles the hit, because GateData::GetChangeAmount reads the power
    // from there.
    _gateData.incomingPower = power;
    if (BaseGateState* state = _gateStateMachine->CurrentState())
        state->TakeHit();
    else
        engine::Log::Warning(fmt::format("{0}: hit before its first frame; the hit is ignored", ToString()));
    // A hit on a blocked gate sounds only through the blocker, unless it broke the blocker.
    if (_gateStateMachine->CurrentState() == _gateStateMachine->GetActiveState() && _gateStateMachine->CurrentState())
        PlayGateHitSound();
    // Called even when the hit was ignored, so the caller is always told that it is over.
    if (onFinished) onFinished();
}

engine::Vec3 GateController::GetExplosionPosition() const {
    if (const engine::Object* at = _explosionTransform.Get()) return at->GetTransform().Position();
    engine::Log::Warning(
        fmt::format("{0}: _explosionTransform is not set; the explosion shows at the gate itself", ToString()));
    return GetTransform().Position();
}

void GateController::OnVolumeEntered(engine::Collider& other) {
    // Tested before anything changes, so an entry during the cooldown neither marks the gate dead
    // nor reaches its state.
    if (GateCooldown::IsCooldownActive()) return;
    if (!other.CompareTag("Player")) return;
    _isDead = true;
    _gateStateMachine->OnVolumeEntered();
}

void GateController::ActiveState_OnTriggerEntered() {
    if (!gate) {
        engine::Log::Warning(fmt::format("{0}: passed, but the gate has no effect", ToString()));
        return;
    }
    // Reads the coefficient at the moment of passing, so it includes the hits taken up to then.
    gate->InvokeGateEffect(_gateData.effectCoef);
}

void GateController::PlayGateHitSound() {
    std::shared_ptr<AudiosSO> clips = _audioData.Get();
    if (!clips) return;  // a gate without a clip set is silent
    if (AudioPlayer* audio = AudioPlayer::instance()) audio->PlayAudio(clips->GetGateHitClip(), 1.0f, false);
}
