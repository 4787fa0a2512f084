/*
 * Turns a Catchorb's damage and level events into animation of one shared value, _fillLevel.
 * Damage plays a scale punch and starts Fill, which raises the value to the Catchorb's progress; a
 * level change starts IncreaseLevel, which fills up, empties, recolours and then starts Fill
 * again. Both routines write the same value, so the running Fill is stopped before another routine
 * takes over.
 */
#include "game/creatures/VimbleBallPrototype.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using Tavrin::Game::Scripts::CollectableCatchorbBehavior;

void VimbleBallPrototype::OnCreate() {
    SetFillLevel(0);
    // Taken before any punch has played; Reset returns to this scale.
    _baseScale = GetTransform().LocalScale();
    if (CollectableCatchorbBehavior* catchorb = _collectableCatchorb.Get()) {
        catchorb->TookDamage.Add(&VimbleBallPrototype::CollectableCatchorbBehavior_OnTookDamage, this);
        catchorb->ChangedLevel.Add(&VimbleBallPrototype::CollectableCatchorbBehavior_OnChangedLevel, this);
        // Remembered apart from _collectableCatchorb, which Setup can change, so the handlers come
        // off the Catchorb they were added to.
        _subscribed = catchorb;
    } else {
        engine::Log::Warning(ToString() + ": _collectableCatchorb is missing; the liquid stays as it is");
    }
    // Overrides whatever alpha the configured colours carry: about 0.55 for the first set, fully
    // opaque for the second.
    SetColorAlphas(_liquidVolumeColors1, kLiquidAlpha1);
    SetColorAlphas(_liquidVolumeColors2, kLiquidAlpha2);
    UpdateTrailColor();
}

void VimbleBallPrototype::OnDisabled() {
    if (CollectableCatchorbBehavior* catchorb = _subscribed.Get()) {
        catchorb->TookDamage.Remove(&VimbleBallPrototype::CollectableCatchorbBehavior_OnTookDamage, this);
        catchorb->ChangedLevel.Remove(&VimbleBallPrototype::CollectableCatchorbBehavior_OnChangedLevel, this);
    }
    _subscribed = nullptr;
}

void VimbleBallPrototype::SetColorAlphas(std::vector<engine::Color>& colors, float alpha) {
    for (engine::Color& c : colors) c.a = alpha;
}

void VimbleBallPrototype::UpdateTrailColor() {
    engine::TrailRenderer* trail = _trailRenderer.Get();
    const engine::LiquidVolume* liquid = _liquidVolume.Get();
    if (trail && liquid) trail->MaterialInstance().SetColor(liquid->LiquidColor2());
}

void VimbleBallPrototype::SetFillLevel(float level) {
    _fillLevel = level;
    if (engine::LiquidVolume* liquid = _liquidVolume.Get()) liquid->SetLevel(level);
}

float VimbleBallPrototype::FrameTime() const { return GetWorld().GetTime().DeltaTime(); }

void VimbleBallPrototype::CollectableCatchorbBehavior_OnTookDamage(float) {
    HitAnimation();
    // The punch plays on every hit, but during a level-up the fill is left to IncreaseLevel, which
    // starts a new Fill when it is done.
    if (_isLevelingUp) return;
    TryStopActiveRoutine();
    StartFillRoutine();
}

void VimbleBallPrototype::CollectableCatchorbBehavior_OnChangedLevel() {
    // The flag is passed by value, as it was before this event: the first level-up passes false
    // and does the work, while one that arrives during it passes true and returns at once.
    StartRoutine(IncreaseLevel(_isLevelingUp));
    _isLevelingUp = true;
}

void VimbleBallPrototype::HitAnimation() {
    // A punch still running is cut short and the scale put back first; otherwise a hit at scale
    // 1.1 would make 1.1 the size the new punch returns to.
    Reset();
    engine::Tweens::PunchScale(GetTransform(), engine::Vec3(kPunchScale), kPunchSeconds, kPunchVibrato,
                               kPunchElasticity);
}

void VimbleBallPrototype::Reset() {
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(_baseScale);
}

void VimbleBallPrototype::TryStopActiveRoutine() {
    if (_activeRoutine) StopRoutine(_activeRoutine);
}

void VimbleBallPrototype::StartFillRoutine() { _activeRoutine = StartRoutine(Fill()); }

engine::Routine VimbleBallPrototype::Fill() {
    const CollectableCatchorbBehavior* catchorb = _collectableCatchorb.Get();
    // Read once at the start, so progress made later needs a new Fill. Without a Catchorb the
    // target is the present level and the loop doesn't run. The fill only rises: from 0.2 to 0.5
    // at 0.6 per second takes about 0.5 s, and a lower target changes nothing.
    const float target = catchorb ? catchorb->GetProgressToLevel() : _fillLevel;
    while (_fillLevel < target) {
        SetFillLevel(engine::math::MoveTowards(_fillLevel, target, kFillSpeed * FrameTime()));
        co_yield engine::NextFrame();
    }
    _activeRoutine = {};
}

engine::Routine VimbleBallPrototype::IncreaseLevel(bool wasLevelingUp) {
    // One fill-up for all the level-ups of one hit.
    if (wasLevelingUp) co_return;
    // A Fill left running would write _fillLevel in the same frames as the loop below.
    TryStopActiveRoutine();
    // Aims at 1 but counts as full from 0.9, so starting at 0.4 takes about 0.5 s.
    while (_fillLevel < kLevelUpFullAt) {
        SetFillLevel(engine::math::MoveTowards(_fillLevel, 1.0f, kLevelUpFillSpeed * FrameTime()));
        co_yield engine::NextFrame();
    }
    _isLevelingUp = false;
    // Emptied before UpdateVisuals, whose Fill can only rise toward the new level's progress.
    SetFillLevel(0);
    UpdateVisuals();
}

void VimbleBallPrototype::UpdateVisuals() {
    const CollectableCatchorbBehavior* catchorb = _collectableCatchorb.Get();
    if (!catchorb) return;
    // The level is read when the fill-up ends, so several level-ups in one go lead straight to the
    // last one's colour.
    _currentColorIndex = catchorb->GetLevel() - 1;
    engine::LiquidVolume* liquid = _liquidVolume.Get();
    // Colours go round the arrays; an empty array keeps the colour the liquid has.
    auto pick = [this](const std::vector<engine::Color>& colors, const char* field, engine::Color& out) {
        if (colors.empty()) {
            engine::Log::Warning(fmt::format("{0}: {1} is empty; the liquid keeps its colour", ToString(), field));
            return false;
        }
        const int n = static_cast<int>(colors.size());
        // The second modulo handles negative indices, since % keeps the sign in C++. With 3
        // colours, level 5 gives index 4 and picks 1; level 0 gives -1 and picks 2.
        out = colors[static_cast<std::size_t>(((_currentColorIndex % n) + n) % n)];
        return true;
    };
    if (liquid) {
        engine::Color c;
        if (pick(_liquidVolumeColors1, "_liquidVolumeColors1", c)) liquid->SetLiquidColor1(c);
        if (pick(_liquidVolumeColors2, "_liquidVolumeColors2", c)) liquid->SetLiquidColor2(c);
    }
    // Comes after the liquid's colours are set, because the trail copies the liquid's second
    // colour.
    UpdateTrailColor();
    StartFillRoutine();
}
