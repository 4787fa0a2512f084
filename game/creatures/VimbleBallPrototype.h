#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/TrailRenderer.h"
#include "game/creatures/CollectableCatchorbBehavior.h"

// A liquid-fill look for a Catchorb: the fill rises toward the Catchorb's progress after each hit,
// fills up and takes the next colour at each level-up, and the trail takes the liquid's colour.
class VimbleBallPrototype : public engine::Component {
public:
    static constexpr float kLiquidAlpha1 = 139.0f / 255.0f;
    static constexpr float kLiquidAlpha2 = 1.0f;
    static constexpr float kFillSpeed = 0.6f;
    static constexpr float kLevelUpFillSpeed = 1.0f;
    static constexpr float kLevelUpFullAt = 0.9f;
    static constexpr float kPunchScale = 0.15f;
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr float kPunchVibrato = 10.0f;
    static constexpr float kPunchElasticity = 1.0f;

    void OnCreate() override;
    void OnDisabled() override;

    static void SetColorAlphas(std::vector<engine::Color>& colors, float alpha);
    void UpdateTrailColor();
    void CollectableCatchorbBehavior_OnTookDamage(float);
    void CollectableCatchorbBehavior_OnChangedLevel();
    void HitAnimation();
    void Reset();
    void UpdateVisuals();
    void TryStopActiveRoutine();
    // Starts a fill toward the Catchorb's present progress and notes it; nothing calls it.
    void StartFillRoutine();

    float FillLevel() const { return _fillLevel; }
    bool IsLevelingUp() const { return _isLevelingUp; }
    int CurrentColorIndex() const { return _currentColorIndex; }

    void Setup(engine::LiquidVolume* liquid, std::vector<engine::Color> colors1, std::vector<engine::Color> colors2,
               Tavrin::Game::Scripts::CollectableCatchorbBehavior* catchorb, engine::TrailRenderer* trail) {
        _liquidVolume = liquid;
        _liquidVolumeColors1 = std::move(colors1);
        _liquidVolumeColors2 = std::move(colors2);
        _collectableCatchorb = catchorb;
        _trailRenderer = trail;
    }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_liquidVolume", _liquidVolume);
        ar.Field("_liquidVolumeColors1", _liquidVolumeColors1);
        ar.Field("_liquidVolumeColors2", _liquidVolumeColors2);
        ar.Field("_collectableCatchorb", _collectableCatchorb);
        ar.Field("_trailRenderer", _trailRenderer);
    }

private:
    engine::Routine Fill();
    engine::Routine IncreaseLevel(bool wasLevelingUp);
    void SetFillLevel(float level);
    float FrameTime() const;

    engine::Ref<engine::LiquidVolume> _liquidVolume;
    std::vector<engine::Color> _liquidVolumeColors1;
    std::vector<engine::Color> _liquidVolumeColors2;
    engine::Ref<Tavrin::Game::Scripts::CollectableCatchorbBehavior> _collectableCatchorb;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    int _currentColorIndex = 0;
    bool _isLevelingUp = false;
    engine::Vec3 _baseScale{1};
    engine::RoutineHandle _activeRoutine;
    // Kept here too, so that the fill goes on without a liquid renderer to show it.
    float _fillLevel = 0;
    engine::Ref<Tavrin::Game::Scripts::CollectableCatchorbBehavior> _subscribed;
};
