#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A whole texture by name, with the part of it shown as a UV rectangle.
class RawImage : public Graphic {
public:
    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string name) { _texture = std::move(name); }
    UiRect UvRect() const { return _uvRect; }
    void SetUvRect(const UiRect& uv) { _uvRect = uv; }

    void FillDrawItem(UiDrawItem& item) const override;

    template <class Archive>
    void Fields(Archive& ar) {
        Graphic::Fields(ar);
        ar.Field("texture", _texture);
        ar.Field("uvRect", _uvRect);
    }

private:
    std::string _texture;
    UiRect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
