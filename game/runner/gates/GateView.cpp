/*
 * Shows a gate's coefficient, colour and hit effects by following the events of its two states.
 * The states belong to the gate on the same object and must exist before the view subscribes. The
 * active state's events refresh the label and choose green or red from the coefficient, the
 * deactive state's entry turns the gate gray, and passing the gate switches its object off. A
 * missing reference skips its own part of the display or falls back, so the rest still works.
 */
#include "game/runner/gates/GateView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/runner/effects/VFXSpawner.h"
#include "game/runner/gates/GateColorMaterialData.h"
#include "game/runner/gates/GateController.h"

namespace {
// One bit for each kind of missing reference, so reporting one does not silence the others.
enum WarnBits : std::uint32_t {
    kNoGate = 1u << 0,
    kNoLabel = 1u << 1,
    kNoRenderer = 1u << 2,
    kNoMaterial = 1u << 3,
    kNoNumbers = 1u << 4,
    kNoSpawnPos = 1u << 5,
};
const engine::Vec3 kHitVFXOffset{0, 2, -0.1f};
constexpr int kHitVFXRoom = 16;  // hit effects that can hang under the gate at once
}  // namespace

void GateView::OnCreate() {
    // Room is set aside up front, on top of the children already there, for the effects that hits
    // hang under the gate.
    GetTransform().ReserveChildren(GetTransform().ChildCount() + kHitVFXRoom);
    CacheComponents();
    RegisterEvents();
}

// Shows the starting coefficient, which would otherwise appear only after the first hit.
void GateView::OnFirstFrame() { UpdateEffectCoefText(); }

void GateView::OnDisabled() { UnregisterEvents(); }

void GateView::CacheComponents() { _gateController = GetComponent<GateController>(); }

GateController* GateView::Gate() const { return _gateController.Get(); }

// True the first time a bit is asked about, false after that; asking also marks it as reported.
bool GateView::FirstWarning(std::uint32_t bit) {
    if (_warned & bit) return false;
    _warned |= bit;
    return true;
}

void GateView::RegisterEvents() {
    GateController* gate = Gate();
    if (!gate) {
        if (FirstWarning(kNoGate)) engine::Log::Warning(fmt::format("{0}: no GateController on this object", ToString()));
        return;
    }
    // Both are null until the gate's own OnCreate has run, which is why the gate has the earlier
    // execution order.
    ActiveState* active = gate->GetStateMachine().GetActiveState();
    DeactiveState* deactive = gate->GetStateMachine().GetDeactiveState();
    if (!active || !deactive) {
        engine::Log::Warning(fmt::format("{0}: created before its gate; the view will not follow the gate", ToString()));
        return;
    }
    active->Entered.Add(&GateView::ActiveState_OnEntered, this);
    active->TookHit.Add(&GateView::ActiveState_OnTookHit, this);
    deactive->Entered.Add(&GateView::DeactiveState_OnEntered, this);
    active->TriggerEntered.Add(&GateView::ActiveState_OnTriggerEntered, this);
}

void GateView::UnregisterEvents() {
    GateController* gate = Gate();
    if (!gate) return;
    if (ActiveState* active = gate->GetStateMachine().GetActiveState()) {
        active->Entered.Remove(&GateView::ActiveState_OnEntered, this);
        active->TookHit.Remove(&GateView::ActiveState_OnTookHit, this);
        active->TriggerEntered.Remove(&GateView::ActiveState_OnTriggerEntered, this);
    }
    if (DeactiveState* deactive = gate->GetStateMachine().GetDeactiveState())
        deactive->Entered.Remove(&GateView::DeactiveState_OnEntered, this);
}

void GateView::ActiveState_OnEntered() { SetColor(DecideAndGetColor()); }

void GateView::DeactiveState_OnEntered() { SetColor(EGateColor::Gray); }

// The colour is decided again on each hit because the coefficient may cross zero: from -1, a hit
// adding 3 gives 2 and turns a red gate green.
void GateView::ActiveState_OnTookHit(float damageToPresent) {
    UpdateEffectCoefText();
    SpawnDamageNumberVFX(damageToPresent);
    SpawnTakeHitVFX();
    SetColor(DecideAndGetColor());
}

void GateView::ActiveState_OnTriggerEntered() { GetObject().SetActive(false); }

// Only the plus sign is added here, as a negative number brings its own minus: 2.5 gives "+2.5"
// and -2.5 gives "-2.5".
std::string GateView::EffectCoefText(float effectCoef) {
    // + 0.0f turns -0 into 0, which shows as "+0" like any other zero.
    const float coef = effectCoef + 0.0f;
    const std::string number = fmt::format("{}", coef);
    return coef >= 0 ? fmt::format("+{0}", number) : fmt::format("{0}", number);
}

void GateView::UpdateEffectCoefText() { SetEffectCoefText(EffectCoefText(GetEffectCoef())); }

void GateView::SetEffectCoefText(std::string text) {
    engine::Label* label = _effectCoefText.Get();
    if (!label) {
        if (FirstWarning(kNoLabel))
            engine::Log::Warning(fmt::format("{0}: _effectCoefText is not set; the coefficient is not shown", ToString()));
        return;
    }
    label->SetText(std::move(text));
}

// Without a gate this gives 0, which shows as a zero label and counts as green.
float GateView::GetEffectCoef() const {
    const GateController* gate = Gate();
    return gate ? gate->GetGateData().effectCoef : 0.0f;
}

EGateColor GateView::DecideAndGetColor() const { return GetEffectCoef() >= 0 ? EGateColor::Green : EGateColor::Red; }

void GateView::SetColor(EGateColor gateColor) {
    if (IsSameColor(gateColor)) return;
    engine::MeshRenderer* renderer = _gateColorMeshRenderer.Get();
    if (!renderer) {
        if (FirstWarning(kNoRenderer))
            engine::Log::Warning(
                fmt::format("{0}: _gateColorMeshRenderer is not set; the gate's colour does not change", ToString()));
        return;
    }
    // Looked up only once there is a renderer to put it on, so a view without one never triggers
    // the asset load.
    std::shared_ptr<engine::Material> material = GateColorMaterialData::GetMaterial(gateColor);
    if (!material) {
        if (FirstWarning(kNoMaterial))
            engine::Log::Warning(fmt::format("{0}: no gate material for colour {1}; the gate keeps its material",
                                             ToString(), static_cast<int>(gateColor)));
        return;
    }
    renderer->SetSharedMaterial(std::move(material));
    // Recorded only after the material is on the renderer, so a failed attempt is not remembered
    // as the colour shown.
    _currentGateColor = gateColor;
}

// Also called by GateBlockerView, so hits on a blocker show their numbers at the gate's spawn
// position.
void GateView::SpawnDamageNumberVFX(float damageToPresent) {
    engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    if (!effect) {
        if (FirstWarning(kNoNumbers))
            engine::Log::Warning(fmt::format("{0}: _takeHitVFX is not set; no hit numbers", ToString()));
        return;
    }
    const engine::Object* at = _vfxSpawnPos.Get();
    if (!at) {
        if (FirstWarning(kNoSpawnPos))
            engine::Log::Warning(
                fmt::format("{0}: _vfxSpawnPos is not set; hit numbers show at the gate itself", ToString()));
        // Unlike the missing effect above, a missing position does not stop the number from
        // showing.
        at = &GetObject();
    }
    effect->Spawn(at->GetTransform().Position(), damageToPresent);
}

// The effect is given the gate's transform and a fixed offset, two units up and slightly back
// along z.
void GateView::SpawnTakeHitVFX() { VFXSpawner::SpawnVFX(kHitVFXTag, GetTransform(), kHitVFXOffset, kHitVFXSeconds); }
