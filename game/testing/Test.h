#pragma once

#include "engine/core/Component.h"

// Plays the older tutorial's swipe kind at the first frame, to try the tutorial in a scene.
class Test : public engine::Component {
public:
    void OnFirstFrame() override;
};
