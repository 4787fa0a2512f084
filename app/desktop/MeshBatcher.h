#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/desktop/PrimitiveMeshes.h"
#include "app/desktop/RenderList.h"

namespace app {

// A vertex of a plain mesh as drawn: in world space, already lit.
struct MeshVertex {
    float x, y, z;
    float r, g, b, a;
};

// What the GPU reads per drawn liquid: its transform, the matrix for its normals, its colour and
// its flags (unlit, cut above a height, that height).
struct MeshInstance {
    float model[16];
    float normal[12];  // three columns, each padded to four floats
    float color[4];
    float params[4];
};

// One draw call. Plain meshes are baked: their vertices transformed and lit here, indexed in
// Indices() from `first`. Liquids cut at their level are lit per fragment and drawn as instances
// (from `first` in Instances()) of one shape at one tessellation.
struct MeshBatch {
    bool baked = true;
    bool transparent = false;
    // Baked: whether the triangles turned away are dropped (opaque ones: baking leaves out a
    // solid shape's far side and turns a flat one to the eye). Instanced: whether the transform
    // mirrors the shape, which turns its triangles' winding over.
    bool cull = false;
    bool mirrored = false;
    MeshShape shape = MeshShape::Box;
    int detail = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;     // indices, or instances
    std::uint32_t meshes = 0;    // meshes it draws
    std::uint32_t triangles = 0;
};

// Turns a frame's meshes into few draws: drops what lies outside the camera's frustum (its far
// plane included) or is smaller on screen than a pixel, picks each round shape's tessellation by
// its size on screen, and bakes the opaque plain meshes into one draw, nearest first so that depth
// testing spares the shading of what is hidden. Transparent meshes keep their order, since
// blending depends on it. Baking costs a few microseconds of our own per mesh where llvmpipe
// spends more than that per instance of an instanced draw, and it runs its vertex work on the
// calling thread.
class MeshBatcher {
public:
    MeshBatcher();
    // `viewportHeight` is the camera's viewport height in framebuffer pixels; `lightDir` the
    // direction the light travels, in world space.
    void Build(const RenderList& list, float viewportHeight, const engine::Vec3& lightDir);

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<MeshInstance>& Instances() const { return _instances; }
    // Opaque ones first, then the transparent ones in order.
    const std::vector<MeshBatch>& Batches() const { return _batches; }
    // The meshes drawn, as indices into the list's meshes, in the order they are drawn.
    const std::vector<std::uint32_t>& DrawOrder() const { return _drawOrder; }
    // The tessellation each mesh of DrawOrder() is drawn at.
    const std::vector<std::uint8_t>& Details() const { return _details; }
    int Culled() const { return _culled; }

    // Light on a face whose normal is `n`: a floor of ambient light, the rest by the angle to
    // the light; unlit meshes take their colour as it is.
    static float Lighting(const engine::Vec3& n, const engine::Vec3& lightDir, bool unlit);

private:
    struct Visible {
        std::uint32_t mesh;
        std::uint16_t key;  // instanced liquids: shape, detail and mirrored
        std::uint8_t detail;
        bool cut;
        float depth;
    };
    struct Shape {
        std::vector<PrimitiveMeshes::Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    void Bake(const RenderList::Mesh& m, int detail, bool opaque, const engine::Vec3& lightDir);
    void AddBaked(const Visible& v, const RenderList& list, bool transparent, const engine::Vec3& lightDir);

    std::array<std::array<Shape, PrimitiveMeshes::kMaxDetail>, static_cast<int>(MeshShape::Count)> _shapes;
    std::vector<Visible> _opaque;
    std::vector<Visible> _transparent;
    static constexpr std::uint32_t kUnused = 0xffffffffu;
    std::vector<engine::Vec3> _positions;  // the mesh being baked, in world space
    std::vector<std::uint32_t> _remap;     // its vertices' places in _vertices, once sent
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<MeshInstance> _instances;
    std::vector<MeshBatch> _batches;
    std::vector<std::uint32_t> _drawOrder;
    std::vector<std::uint8_t> _details;
    engine::Vec4 _eye{0};  // w 1: the eye's position; w 0: the direction of a flat projection's view
    int _culled = 0;
};

}  // namespace app
