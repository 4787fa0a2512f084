/*
 * Fills a draw item with the texture name and UV rectangle.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::FillDrawItem(UiDrawItem& item) const {
    item.kind = UiDrawKind::RawImage;
    item.textureName = _texture;
    item.uvRect = _uvRect;
}

}  // namespace engine
