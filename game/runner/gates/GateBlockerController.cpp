#include "game/runner/gates/GateBlockerController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/runner/gates/GateController.h"
#include "game/shell/AudioPlayer.h"

void GateBlockerController::SetGateController(GateController* gate) { _gateController = gate; }

void GateBlockerController::OnCreate() {
    _currentHealth = _maxHealth;
    // The gate hands its hits to the blocker it knows: make sure that is this one, whatever the
    // gate's own data says.
    if (GateController* gate = _gateController.Get()) gate->GetGateData().gateBlockerController = this;
}

void GateBlockerController::OnFirstFrame() { SetGateActive(false); }

void GateBlockerController::TakeDamage(float power) {
    if (_isDead) return;
    if (std::shared_ptr<AudiosSO> clips = _audioData.Get()) {
        if (AudioPlayer* audio = AudioPlayer::instance()) audio->PlayAudio(clips->GetBlockHitClip(), 1.0f, false);
    }
    const float health = _currentHealth - power;
    // Written so that a NaN lands on 0 too: the health always stays within the range.
    _currentHealth = health > kMaxHealth ? kMaxHealth : (health >= 0 ? health : 0.0f);
    TookDamage.Raise(power);
    if (_currentHealth <= 0) Die();
}

void GateBlockerController::Die() {
    SetTriggered(true);  // a broken blocker no longer knocks the character back
    _isDead = true;
    // Out from under the gate's parent, staying where it is in the world.
    engine::Transform& self = GetTransform();
    engine::Transform* parent = self.Parent();
    self.SetParent(parent ? parent->Parent() : nullptr, true);
    Death.Raise();
    SetGateActive(true);
}

void GateBlockerController::SetGateActive(bool isActive) {
    GateController* gate = _gateController.Get();
    if (!gate) {
        engine::Log::Warning(fmt::format("{0}: _gateController is not set (or gone); no gate to {1}", ToString(),
                                         isActive ? "free" : "block"));
        return;
    }
    gate->GetStateMachine().SetActiveState(isActive);
}
