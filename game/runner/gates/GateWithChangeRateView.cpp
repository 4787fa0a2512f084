/*
 * Fills in the texts and tint of a gate that also shows a change rate, once, on the first frame.
 * The rate is read through the base view's gate on each call and counts as 0 without one.
 */
#include "game/runner/gates/GateWithChangeRateView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/runner/gates/GateController.h"

// Replaces the base version without calling it, so the coefficient text is refreshed here as well.
void GateWithChangeRateView::OnFirstFrame() {
    UpdateEffectCoefText();
    UpdateChangeRateText();
    UpdateChangeRateColor();
}

int GateWithChangeRateView::GetChangeRate() const {
    const GateController* gate = Gate();
    return gate ? gate->GetGateData().changeRate : 0;
}

void GateWithChangeRateView::UpdateChangeRateText() {
    const int rate = GetChangeRate();
    // A negative number brings its own minus: -3 gives "-3", 4 gives "+4" and 0 gives "+0".
    SetChangeRateText(rate < 0 ? fmt::format("{0}", rate) : fmt::format("+{0}", rate));
}

void GateWithChangeRateView::UpdateChangeRateColor() {
    if (GetChangeRate() >= 0) return;
    engine::Image* image = changeRateImage.Get();
    if (!image) {
        engine::Log::Warning(fmt::format("{0}: changeRateImage is not set; the rate is not shown in red", ToString()));
        return;
    }
    image->SetColor(redColor);
}

void GateWithChangeRateView::SetChangeRateText(std::string text) {
    engine::Label* label = _changeRateText.Get();
    if (!label) {
        // The flag limits this to one warning per view, however often the text is set.
        if (!_warnedNoLabel)
            engine::Log::Warning(fmt::format("{0}: _changeRateText is not set; the rate is not shown", ToString()));
        _warnedNoLabel = true;
        return;
    }
    label->SetText(std::move(text));
}
