#pragma once

#include <vector>

#include "app/desktop/RenderList.h"

namespace app {

// Triangle lists (position, normal) of the unit primitives: box, sphere and cylinder span 1
// unit, the capsule is 2 tall, the plane is 10x10 on xz facing +y, the quad 1x1 on xy facing -z.
class PrimitiveMeshes {
public:
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
    };
    // Appends the shape's triangles to `out`.
    static void Build(MeshShape shape, std::vector<Vertex>& out);
};

}  // namespace app
