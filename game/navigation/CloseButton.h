#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace KestrumNavigation::Models {

// Shows or hides a screen's close button together with the objects that go with it; its click
// reaches the screen's CloseButtonClicked only while it shows (taken off first, so that showing
// twice never hooks it twice).
template <class View>
void ShowCloseButton(View& view, engine::Button* button, const std::vector<engine::Ref<engine::Object>>& elements,
                     bool visible) {
    if (!button) return;
    for (const auto& element : elements)
        if (engine::Object* o = element.Get()) o->SetActive(visible);
    button->GetObject().SetActive(visible);
    button->OnClick.Remove(&View::CloseButtonClicked, &view);
    if (visible) button->OnClick.Add(&View::CloseButtonClicked, &view);
}

}  // namespace KestrumNavigation::Models
