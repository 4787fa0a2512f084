#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/RenderList.h"

namespace app {

// Indexed triangle lists (position, normal) of the unit primitives: box, sphere and cylinder
// span 1 unit, the capsule is 2 tall, the plane is 10x10 on xz facing +y, the quad 1x1 on xy
// facing -z. Round shapes come in several tessellations, coarsest first, so that a shape a few
// pixels wide does not cost as much as one that fills the screen. Every triangle winds the same
// way about its outward side (its edges' cross product points out), so that the faces a closed
// shape turns away can be dropped before they are shaded.
class PrimitiveMeshes {
public:
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
    };
    static constexpr int kMaxDetail = 6;

    // Whether the shape encloses a volume (only its outside ever shows); the plane and the quad
    // are seen from both sides.
    static bool Closed(MeshShape shape);
    // How many tessellations the shape has (1 for flat-sided ones).
    static int DetailLevels(MeshShape shape);
    // Appends the shape's vertices and indices (relative to the first appended vertex) at
    // `detail`, 0 the coarsest.
    static void Build(MeshShape shape, int detail, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);
    // Segments around the round shapes at each detail level.
    static int Segments(int detail);

    // Radius of the sphere around the unit shape, from its centre.
    static float BoundingRadius(MeshShape shape);
    // The detail a round shape of `pixelRadius` on screen needs so that its outline strays from
    // a true circle by under a pixel.
    static int DetailFor(MeshShape shape, float pixelRadius);
};

}  // namespace app
