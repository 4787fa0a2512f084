/*
 * Holds what distinguishes an image from other graphics: its sprite name, how it is drawn and how
 * far it is filled. Setters only store values, and FillDrawItem hands them over when a draw item
 * is built, so a change shows in the next item built.
 */
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite by name (empty: a plain coloured rectangle), optionally filled part way.
class Image : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    // Not Type(): that name is Component's type record.
    ImageType GetImageType() const { return _type; }
    void SetImageType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    // 0..1; values outside are clamped, NaN leaves it unchanged.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void FillDrawItem(UiDrawItem& item) const override;

    template <class Archive>
    void Fields(Archive& ar) {
        // The base fields must be passed on explicitly, since this template hides the one in
        // Graphic; without the call, colour and the raycast and mask flags would be skipped.
        Graphic::Fields(ar);
        ar.Field("sprite", _sprite);
        ar.Field("type", _type);
        ar.Field("fillMethod", _fillMethod);
        ar.Field("fillOrigin", _fillOrigin);
        ar.Field("fillAmount", _fillAmount);
        ar.Field("fillClockwise", _fillClockwise);
        ar.Field("preserveAspect", _preserveAspect);
        // The archive works on the fields directly, past the setters, so the limits are applied
        // here: an amount of 1.5 becomes 1.
        SetFillAmount(_fillAmount);
        // This has to follow the fillMethod field, because the method decides whether two or four
        // origins are allowed.
        SetFillOrigin(_fillOrigin);
    }

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine
