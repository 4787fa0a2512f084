#pragma once

#include "game/navigation/PopupView.h"

namespace Tavrin::Testing {

// An empty popup for trying the popup navigation; it shows whatever the scene puts in it.
class TestPopup : public KestrumNavigation::Models::PopupView {
public:
    TestPopup() = default;
};

}  // namespace Tavrin::Testing
