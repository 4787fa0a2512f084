#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/runner/gates/EGateColor.h"

class GateController;

// The looks of a gate: its signed coefficient, its colour by state and sign, a number and a
// spark on every hit, and hiding the gate once it is passed. Created after its gate (see
// GateController::ExecutionOrder), whose states it subscribes to.
class GateView : public engine::Component {
public:
    static constexpr const char* kHitVFXTag = "GateHitVFX";
    static constexpr float kHitVFXSeconds = 1.0f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

    void ActiveState_OnEntered();
    void ActiveState_OnTookHit(float damageToPresent);
    void DeactiveState_OnEntered();
    void ActiveState_OnTriggerEntered();

    // "+5", "-2.5", "+0": the sign, then the shortest text that reads back as the same float.
    void UpdateEffectCoefText();
    void SetEffectCoefText(std::string text);
    float GetEffectCoef() const;
    EGateColor DecideAndGetColor() const;
    // Swaps the renderer's material for the colour's; nothing when the colour is already shown.
    void SetColor(EGateColor gateColor);
    bool IsSameColor(EGateColor gateColor) const { return gateColor == _currentGateColor; }
    void SpawnDamageNumberVFX(float damageToPresent);
    void SpawnTakeHitVFX();

    EGateColor CurrentGateColor() const { return _currentGateColor; }
    static std::string EffectCoefText(float effectCoef);

    // For gates built in code.
    void SetEffectCoefLabel(engine::Label* label) { _effectCoefText = label; }
    void SetColorRenderer(engine::MeshRenderer* renderer) { _gateColorMeshRenderer = renderer; }
    void SetTakeHitVFX(engine::DamageNumberEffect* effect) { _takeHitVFX = effect; }
    void SetVfxSpawnPos(engine::Object* at) { _vfxSpawnPos = at; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_effectCoefText", _effectCoefText);
        ar.Field("_gateColorMeshRenderer", _gateColorMeshRenderer);
        ar.Field("_takeHitVFX", _takeHitVFX);
        ar.Field("_vfxSpawnPos", _vfxSpawnPos);
        ar.Field("_currentGateColor", _currentGateColor);
    }

protected:
    void CacheComponents();
    void RegisterEvents();
    void UnregisterEvents();
    GateController* Gate() const;
    // One warning per view and kind of fault; a gate is hit many times.
    bool FirstWarning(std::uint32_t bit);

    engine::Ref<GateController> _gateController;
    engine::Ref<engine::Label> _effectCoefText;
    engine::Ref<engine::MeshRenderer> _gateColorMeshRenderer;
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    engine::Ref<engine::Object> _vfxSpawnPos;
    EGateColor _currentGateColor = EGateColor::Red;

private:
    std::uint32_t _warned = 0;
};
