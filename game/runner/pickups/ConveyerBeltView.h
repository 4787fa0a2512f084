#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// A belt that only looks as if it moves: scrolls its texture, the other way from a speed belt.
class ConveyerBeltView : public engine::Component {
public:
    void OnFrame() override;

    void SetConveyorBeltMeshRenderer(engine::MeshRenderer* renderer) { _conveyorBeltMeshRenderer = renderer; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_conveyorBeltMeshRenderer", _conveyorBeltMeshRenderer);
        ar.Field("_conveyorBeltSpeed", _conveyorBeltSpeed);
    }

private:
    engine::Ref<engine::MeshRenderer> _conveyorBeltMeshRenderer;
    float _conveyorBeltSpeed = 1;
};
