/*
 * Ensures the object has a RectTransform, whose bounds become the clip.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::OnCreate() { RectTransform::Ensure(GetObject()); }

}  // namespace engine
