#include "app/desktop/MeshBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "app/desktop/PrimitiveMeshes.h"

namespace app {

namespace {

constexpr int kShapes = static_cast<int>(MeshShape::Count);
// Under this radius in pixels a mesh's whole bounding sphere is narrower than a pixel.
constexpr float kMinPixelRadius = 0.25f;

std::uint16_t KeyOf(MeshShape shape, int detail, bool cut, bool mirrored) {
    return static_cast<std::uint16_t>(((static_cast<int>(shape) * PrimitiveMeshes::kMaxDetail + detail) * 2 + (cut ? 1 : 0)) * 2 +
                                      (mirrored ? 1 : 0));
}

std::uint16_t KeyOf(const MeshBatch& b) { return KeyOf(b.shape, b.detail, b.cut, b.mirrored); }

MeshBatch BatchOf(std::uint16_t key, bool transparent, std::uint32_t first) {
    MeshBatch b;
    b.mirrored = key % 2 == 1;
    key /= 2;
    b.shape = static_cast<MeshShape>(key / 2 / PrimitiveMeshes::kMaxDetail);
    b.detail = key / 2 % PrimitiveMeshes::kMaxDetail;
    b.cut = key % 2 == 1;
    b.transparent = transparent;
    b.first = first;
    return b;
}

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
    _opaque.reserve(1024);
    _transparent.reserve(256);
    _instances.reserve(1024);
    _batches.reserve(64);
    _sorted.reserve(64);
    _nearest.reserve(64);
    _order.reserve(64);
}

void MeshBatcher::Build(const RenderList& list, float viewportHeight) {
    _opaque.clear();
    _transparent.clear();
    _instances.clear();
    _batches.clear();
    _nearest.clear();
    _culled = 0;
    if (!list.hasCamera) return;

    const engine::Mat4 viewProj = list.camera.projection * list.camera.view;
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
        const bool mirrored = glm::determinant(glm::mat3(m.model)) < 0;
        const Visible v{i, KeyOf(m.shape, detail, m.clipAbove, mirrored), w};
        (m.color.a < 0.999f ? _transparent : _opaque).push_back(v);
    }

    // Opaque: one batch per key, nearest first.
    std::sort(_opaque.begin(), _opaque.end(), [](const Visible& a, const Visible& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });
    _instances.resize(_opaque.size() + _transparent.size());
    std::uint32_t at = 0;
    for (const Visible& v : _opaque) {
        if (_batches.empty() || _batches.back().first + _batches.back().count != at ||
            KeyOf(_batches.back()) != v.key) {
            _batches.push_back(BatchOf(v.key, false, at));
            _nearest.push_back(v.depth);
        }
        Fill(_instances[at++], list.meshes[v.mesh]);
        ++_batches.back().count;
    }
    // Batches in order of their nearest mesh: near things first hide the far ones.
    _order.resize(_batches.size());
    for (std::uint32_t b = 0; b < _order.size(); ++b) _order[b] = b;
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) { return _nearest[a] < _nearest[b]; });
    _sorted.clear();
    for (const std::uint32_t b : _order) _sorted.push_back(_batches[b]);
    _batches.swap(_sorted);

    // Transparent: list order, runs of one shape, cut and facing merged at the finest detail among
    // them.
    for (const Visible& v : _transparent) {
        const RenderList::Mesh& m = list.meshes[v.mesh];
        const MeshBatch next = BatchOf(v.key, true, at);
        if (_batches.empty() || !_batches.back().transparent || _batches.back().shape != next.shape ||
            _batches.back().cut != next.cut || _batches.back().mirrored != next.mirrored)
            _batches.push_back(next);
        MeshBatch& run = _batches.back();
        run.detail = std::max(run.detail, next.detail);
        Fill(_instances[at++], m);
        ++run.count;
    }
}

}  // namespace app
