#pragma once

#include "engine/core/Component.h"

// Keeps a world-space label facing the way the main camera faces.
class LookAtCamUIView : public engine::Component {
public:
    void OnLateFrame() override;
};
