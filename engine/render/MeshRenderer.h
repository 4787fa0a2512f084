#pragma once

#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveShape : int { Box = 0, Sphere, Capsule, Cylinder, Plane, Quad };

// A primitive shape drawn with a material at the object's transform. Unit sizes, as engines'
// built-in primitives: box, sphere and cylinder span 1 unit, the capsule is 2 tall, the plane
// is 10x10 on xz, the quad 1x1 on xy facing -z.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveShape shape) : _shape(shape) {}

    PrimitiveShape Shape() const { return _shape; }
    void SetShape(PrimitiveShape shape) { _shape = shape; }

    void OnEnabled() override;
    void OnDisabled() override;

    template <class Archive>
    void Fields(Archive& ar) {
        Renderer::Fields(ar);
        ar.Field("shape", _shape);
    }

private:
    PrimitiveShape _shape = PrimitiveShape::Box;
};

}  // namespace engine
