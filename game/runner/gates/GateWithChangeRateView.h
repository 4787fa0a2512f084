#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/runner/gates/GateView.h"

// A gate view that also shows the amount each hit adds, on a red image when it is negative.
class GateWithChangeRateView : public GateView {
public:
    void OnFirstFrame() override;

    void UpdateChangeRateText();
    void UpdateChangeRateColor();
    int GetChangeRate() const;
    void SetChangeRateText(std::string text);

    // For gates built in code.
    void SetChangeRateLabel(engine::Label* label) { _changeRateText = label; }
    void SetChangeRateImage(engine::Image* image) { changeRateImage = image; }

    engine::Ref<engine::Image> changeRateImage;
    engine::Color redColor = engine::Color::Red();

    template <class Archive>
    void Fields(Archive& ar) {
        GateView::Fields(ar);
        ar.Field("_changeRateText", _changeRateText);
        ar.Field("changeRateImage", changeRateImage);
        ar.Field("redColor", redColor);
    }

private:
    engine::Ref<engine::Label> _changeRateText;
    bool _warnedNoLabel = false;
};
