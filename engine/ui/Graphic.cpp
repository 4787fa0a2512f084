/*
 * Supplies what widgets inherit unless they override it: a rect transform ensured at creation, a
 * canvas found through it, hits accepted everywhere and the image draw kind.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypeMatch.h"

namespace engine {

void Graphic::OnCreate() { RectTransform::Ensure(GetObject()); }

RectTransform* Graphic::GetRectTransform() const { return FirstComponentOf<RectTransform>(GetObject()); }

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rt = GetRectTransform();
    // Null also when the object has no rect transform.
    return rt ? rt->GetCanvas() : nullptr;
}

bool Graphic::HitTest(const Vec2&) const { return true; }

void Graphic::FillDrawItem(UiDrawItem& item) const { item.kind = UiDrawKind::Image; }

}  // namespace engine
