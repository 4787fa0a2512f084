#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/RenderList.h"

namespace app {

// What the GPU reads per drawn mesh: its transform, the matrix for its normals, its colour and
// its flags (unlit, cut above a height, that height).
struct MeshInstance {
    float model[16];
    float normal[12];  // three columns, each padded to four floats
    float color[4];
    float params[4];
};

// A run of instances drawn with one call: the same shape at the same tessellation, in the same
// material state (blended or not, cut at a level or not) and facing (a mirroring transform turns
// the triangles' winding over).
struct MeshBatch {
    MeshShape shape = MeshShape::Box;
    int detail = 0;
    bool transparent = false;
    bool cut = false;
    bool mirrored = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Turns a frame's meshes into instanced batches: drops what lies outside the camera's frustum
// (its far plane included) or is smaller on screen than a pixel, picks each round shape's
// tessellation by its size on screen, and groups the opaque meshes by shape, nearest first within
// a batch and batches by their nearest mesh, so that depth testing spares the shading of what is
// hidden. Transparent meshes keep their order, since blending depends on it; consecutive ones of
// one shape share a batch, at the finest tessellation any of them needs.
class MeshBatcher {
public:
    MeshBatcher();
    // `viewportHeight` is the camera's viewport height in framebuffer pixels.
    void Build(const RenderList& list, float viewportHeight);

    const std::vector<MeshInstance>& Instances() const { return _instances; }
    const std::vector<MeshBatch>& Batches() const { return _batches; }
    int Culled() const { return _culled; }

private:
    struct Visible {
        std::uint32_t mesh;
        std::uint16_t key;  // shape, detail, cut and mirrored
        float depth;
    };

    std::vector<Visible> _opaque;
    std::vector<Visible> _transparent;
    std::vector<MeshInstance> _instances;
    std::vector<MeshBatch> _batches;
    std::vector<MeshBatch> _sorted;
    std::vector<float> _nearest;  // of each opaque batch
    std::vector<std::uint32_t> _order;
    int _culled = 0;
};

}  // namespace app
