#include "app/desktop/MeshBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace app {

namespace {

constexpr int kShapes = static_cast<int>(MeshShape::Count);
// Under this radius in pixels a mesh's whole bounding sphere is narrower than a pixel.
constexpr float kMinPixelRadius = 0.25f;

std::uint16_t KeyOf(MeshShape shape, int detail, bool mirrored) {
    return static_cast<std::uint16_t>((static_cast<int>(shape) * PrimitiveMeshes::kMaxDetail + detail) * 2 +
                                      (mirrored ? 1 : 0));
}

bool Mirrors(const engine::Mat4& model) { return glm::determinant(glm::mat3(model)) < 0; }

void Fill(MeshInstance& out, const RenderList::Mesh& m) {
    const float* model = &m.model[0][0];
    std::copy(model, model + 16, out.model);
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(m.model));
    for (int c = 0; c < 3; ++c) {
        out.normal[c * 4 + 0] = normal[c][0];
        out.normal[c * 4 + 1] = normal[c][1];
        out.normal[c * 4 + 2] = normal[c][2];
        out.normal[c * 4 + 3] = 0;
    }
    out.color[0] = m.color.r;
    out.color[1] = m.color.g;
    out.color[2] = m.color.b;
    out.color[3] = m.color.a;
    out.params[0] = m.unlit ? 1.0f : 0.0f;
    out.params[1] = m.clipAbove ? 1.0f : 0.0f;
    out.params[2] = m.clipY;
    out.params[3] = 0;
}

}  // namespace

MeshBatcher::MeshBatcher() {
    for (int s = 0; s < kShapes; ++s) {
        const auto shape = static_cast<MeshShape>(s);
        for (int d = 0; d < PrimitiveMeshes::DetailLevels(shape); ++d) {
            Shape& out = _shapes[static_cast<std::size_t>(s)][static_cast<std::size_t>(d)];
            PrimitiveMeshes::Build(shape, d, out.vertices, out.indices);
        }
    }
    _opaque.reserve(1024);
    _transparent.reserve(256);
    _vertices.reserve(32768);
    _positions.reserve(4096);
    _remap.reserve(4096);
    _indices.reserve(65536);
    _instances.reserve(64);
    _batches.reserve(64);
    _drawOrder.reserve(1024);
    _details.reserve(1024);
}

float MeshBatcher::Lighting(const engine::Vec3& n, const engine::Vec3& lightDir, bool unlit) {
    if (unlit) return 1;
    const float facing = glm::dot(n, -lightDir);
    const float len = glm::length(n);
    // A shape squashed flat has no normal on its squashed sides: they take the ambient light.
    return facing > 0 && len > 0 && std::isfinite(len) ? 0.42f + 0.58f * (facing / len) : 0.42f;
}

void MeshBatcher::Bake(const RenderList::Mesh& m, int detail, bool opaque, const engine::Vec3& lightDir) {
    const bool closed = PrimitiveMeshes::Closed(m.shape);
    const Shape& shape = _shapes[static_cast<std::size_t>(m.shape)][static_cast<std::size_t>(detail)];
    const float* mm = &m.model[0][0];  // column by column
    const glm::mat3 nm = glm::inverseTranspose(glm::mat3(m.model));
    const std::size_t n = shape.vertices.size();
    _positions.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PrimitiveMeshes::Vertex& v = shape.vertices[i];
        _positions[i] = {mm[0] * v.px + mm[4] * v.py + mm[8] * v.pz + mm[12], mm[1] * v.px + mm[5] * v.py + mm[9] * v.pz + mm[13],
                         mm[2] * v.px + mm[6] * v.py + mm[10] * v.pz + mm[14]};
    }
    // Only the vertices of the triangles kept are lit and sent: llvmpipe shades every vertex in
    // an index range on the calling thread, and half of a solid shape's lie on its far side.
    _remap.assign(n, kUnused);
    auto emit = [&](std::uint32_t local) {
        std::uint32_t& at = _remap[local];
        if (at == kUnused) {
            at = static_cast<std::uint32_t>(_vertices.size());
            const engine::Vec3& p = _positions[local];
            const PrimitiveMeshes::Vertex& v = shape.vertices[local];
            const float light = m.unlit ? 1.0f : Lighting(nm * engine::Vec3(v.nx, v.ny, v.nz), lightDir, false);
            _vertices.push_back({p.x, p.y, p.z, m.color.r * light, m.color.g * light, m.color.b * light, m.color.a});
        }
        _indices.push_back(at);
    };
    // A mirroring transform turns the winding over; turn it back, so that the outside stays the
    // front.
    const bool flip = Mirrors(m.model);
    const std::vector<std::uint32_t>& idx = shape.indices;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const std::uint32_t a = idx[t];
        std::uint32_t b = idx[t + 1], c = idx[t + 2];
        if (flip) std::swap(b, c);
        if (opaque) {
            // Only what faces the eye can show: a solid shape's far side is left out here rather
            // than by llvmpipe on the calling thread, and a flat one shows the side turned to the
            // eye.
            const engine::Vec3& pa = _positions[a];
            const engine::Vec3 view = _eye.w != 0 ? pa - engine::Vec3(_eye) : engine::Vec3(_eye);
            if (glm::dot(glm::cross(_positions[b] - pa, _positions[c] - pa), view) >= 0) {
                if (closed) continue;
                std::swap(b, c);
            }
        }
        emit(a);
        emit(b);
        emit(c);
    }
}

void MeshBatcher::AddBaked(const Visible& v, const RenderList& list, bool transparent, const engine::Vec3& lightDir) {
    const RenderList::Mesh& m = list.meshes[v.mesh];
    if (_batches.empty() || !_batches.back().baked || _batches.back().transparent != transparent) {
        MeshBatch b;
        b.transparent = transparent;
        b.cull = !transparent;
        b.first = static_cast<std::uint32_t>(_indices.size());
        _batches.push_back(b);
    }
    const std::size_t before = _indices.size();
    Bake(m, v.detail, !transparent, lightDir);
    MeshBatch& b = _batches.back();
    b.count += static_cast<std::uint32_t>(_indices.size() - before);
    b.triangles = b.count / 3;
    ++b.meshes;
    _drawOrder.push_back(v.mesh);
    _details.push_back(v.detail);
}

void MeshBatcher::Build(const RenderList& list, float viewportHeight, const engine::Vec3& lightDir) {
    _opaque.clear();
    _transparent.clear();
    _vertices.clear();
    _indices.clear();
    _instances.clear();
    _batches.clear();
    _drawOrder.clear();
    _details.clear();
    _culled = 0;
    if (!list.hasCamera) return;

    const engine::Mat4 viewProj = list.camera.projection * list.camera.view;
    // Seen from the eye, or along the view for a flat projection.
    const engine::Mat4 camToWorld = glm::inverse(list.camera.view);
    const bool perspective = list.camera.projection[2][3] != 0;
    _eye = perspective ? engine::Vec4(engine::Vec3(camToWorld[3]), 1) : engine::Vec4(engine::Vec3(camToWorld[2]), 0);
    // The frustum's planes (left, right, bottom, top, near, far) from the rows of the matrix,
    // normalised so that a plane's value at a point is its distance.
    std::array<engine::Vec4, 6> planes;
    const engine::Vec4 row3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
    for (int i = 0; i < 3; ++i) {
        const engine::Vec4 row(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
        planes[static_cast<std::size_t>(2 * i)] = row3 + row;
        planes[static_cast<std::size_t>(2 * i + 1)] = row3 - row;
    }
    for (engine::Vec4& p : planes) {
        const float len = glm::length(engine::Vec3(p));
        if (len > 0) p /= len;
    }
    // Pixels per unit of size at clip depth w = 1.
    const float pixelsPerUnit = std::abs(list.camera.projection[1][1]) * viewportHeight * 0.5f;

    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
        const RenderList::Mesh& m = list.meshes[i];
        const auto shapeIndex = static_cast<int>(m.shape);
        if (m.color.a <= 0 || shapeIndex < 0 || shapeIndex >= kShapes) continue;
        const engine::Vec3 centre(m.model[3]);
        const float scale = std::max({glm::length(engine::Vec3(m.model[0])), glm::length(engine::Vec3(m.model[1])),
                                      glm::length(engine::Vec3(m.model[2]))});
        const float radius = PrimitiveMeshes::BoundingRadius(m.shape) * scale;
        bool inside = true;
        for (const engine::Vec4& p : planes)
            if (glm::dot(engine::Vec3(p), centre) + p.w < -radius) inside = false;
        const float w = glm::dot(row3, engine::Vec4(centre, 1));
        // A sphere that reaches the eye's plane is big on screen whatever its size.
        const float pixelRadius = w > radius ? radius * pixelsPerUnit / w : 1e9f;
        if (!inside || pixelRadius < kMinPixelRadius) {
            ++_culled;
            continue;
        }
        // The round part of a capsule or cylinder is half the unit wide.
        const int detail = PrimitiveMeshes::DetailFor(m.shape, 0.5f * scale * pixelsPerUnit / std::max(w, 1e-4f));
        const bool cut = m.clipAbove;
        const Visible v{i, cut ? KeyOf(m.shape, detail, Mirrors(m.model)) : std::uint16_t{0},
                        static_cast<std::uint8_t>(detail), cut, w};
        (m.color.a < 0.999f ? _transparent : _opaque).push_back(v);
    }

    // Opaque: the baked meshes nearest first in one draw, then the liquids by shape, each run
    // nearest first.
    std::sort(_opaque.begin(), _opaque.end(), [](const Visible& a, const Visible& b) {
        if (a.cut != b.cut) return !a.cut;
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });
    for (const Visible& v : _opaque) {
        if (!v.cut) {
            AddBaked(v, list, false, lightDir);
            continue;
        }
        const RenderList::Mesh& m = list.meshes[v.mesh];
        const MeshBatch* last = _batches.empty() ? nullptr : &_batches.back();
        if (!last || last->baked || KeyOf(last->shape, last->detail, last->mirrored) != v.key) {
            MeshBatch b;
            b.baked = false;
            b.shape = m.shape;
            b.detail = v.detail;
            b.mirrored = Mirrors(m.model);
            b.first = static_cast<std::uint32_t>(_instances.size());
            _batches.push_back(b);
        }
        _instances.emplace_back();
        Fill(_instances.back(), m);
        MeshBatch& b = _batches.back();
        ++b.count;
        ++b.meshes;
        _drawOrder.push_back(v.mesh);
        _details.push_back(v.detail);
    }

    // Transparent: list order. Runs of baked meshes share a draw, and so do runs of liquids of
    // one shape and facing, at the finest tessellation any of them needs.
    for (const Visible& v : _transparent) {
        if (!v.cut) {
            AddBaked(v, list, true, lightDir);
            continue;
        }
        const RenderList::Mesh& m = list.meshes[v.mesh];
        const bool mirrored = Mirrors(m.model);
        MeshBatch* last = _batches.empty() ? nullptr : &_batches.back();
        if (!last || last->baked || !last->transparent || last->shape != m.shape || last->mirrored != mirrored) {
            MeshBatch b;
            b.baked = false;
            b.transparent = true;
            b.shape = m.shape;
            b.mirrored = mirrored;
            b.first = static_cast<std::uint32_t>(_instances.size());
            _batches.push_back(b);
            last = &_batches.back();
        }
        last->detail = std::max(last->detail, static_cast<int>(v.detail));
        _instances.emplace_back();
        Fill(_instances.back(), m);
        ++last->count;
        ++last->meshes;
        _drawOrder.push_back(v.mesh);
        _details.push_back(v.detail);
    }
    // Instanced runs count their triangles at the tessellation they are drawn at.
    for (MeshBatch& b : _batches) {
        if (b.baked) continue;
        const Shape& shape = _shapes[static_cast<std::size_t>(b.shape)][static_cast<std::size_t>(b.detail)];
        b.triangles = static_cast<std::uint32_t>(shape.indices.size() / 3) * b.count;
    }
}

}  // namespace app
