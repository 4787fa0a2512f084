#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Label::SetFontSize(float size) {
    // A negative or non-finite size would reach the font rasterizer.
    if (!std::isfinite(size)) return;
    _fontSize = std::max(0.0f, size);
}

void Label::FillDrawItem(UiDrawItem& item) const {
    item.kind = UiDrawKind::Label;
    item.text = _text;
    item.fontName = _font;
    item.fontSize = _fontSize;
    item.alignment = _alignment;
    item.richText = _richText;
}

}  // namespace engine
