/*
 * Keeps fill settings within range and copies the image's state into a draw item.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    _fillAmount = math::Clamp01(amount);
}

void Image::SetFillOrigin(int origin) {
    // Horizontal and vertical fills have two origins, radial ones four.
    const int count = (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) ? 2 : 4;
    // An origin of 3 stays 3 for a radial fill but becomes 1 for a horizontal one.
    _fillOrigin = math::Clamp(origin, 0, count - 1);
}

void Image::FillDrawItem(UiDrawItem& item) const {
    item.kind = UiDrawKind::Image;
    item.spriteName = _sprite;
    item.imageType = _type;
    item.fillMethod = _fillMethod;
    item.fillOrigin = _fillOrigin;
    // Other image types are drawn whole, while the stored amount is kept for a return to Filled.
    item.fillAmount = _type == ImageType::Filled ? _fillAmount : 1.0f;
    item.fillClockwise = _fillClockwise;
    item.preserveAspect = _preserveAspect;
}

}  // namespace engine
