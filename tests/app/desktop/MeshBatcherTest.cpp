#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/MeshBatcher.h"
#include "app/desktop/PrimitiveMeshes.h"
#include "app/desktop/RenderList.h"

namespace {

using app::MeshShape;

// A 60-degree camera at the origin looking along +z, far plane at 100, on a 960-pixel-high view.
app::RenderList Camera() {
    app::RenderList list;
    list.hasCamera = true;
    list.camera = app::RenderList::CameraView::Perspective({0, 0, 0}, engine::Quat(1, 0, 0, 0), 60, 540.0f / 960, 0.3f,
                                                           100);
    return list;
}

app::RenderList::Mesh At(MeshShape shape, const engine::Vec3& p, float scale = 1, float alpha = 1) {
    app::RenderList::Mesh m;
    m.shape = shape;
    m.model = glm::scale(glm::translate(engine::Mat4(1), p), engine::Vec3(scale));
    m.color = {1, 1, 1, alpha};
    return m;
}

std::uint32_t Drawn(const app::MeshBatcher& b) {
    std::uint32_t n = 0;
    for (const app::MeshBatch& batch : b.Batches()) n += batch.count;
    return n;
}

TEST(MeshBatcher, KeepsWhatTheCameraSeesAndDropsTheRest) {
    struct Case {
        const char* what;
        app::RenderList::Mesh mesh;
        bool kept;
    };
    const Case cases[] = {
        {"in front", At(MeshShape::Box, {0, 0, 10}), true},
        {"behind the camera", At(MeshShape::Box, {0, 0, -5}), false},
        {"beyond the far plane", At(MeshShape::Box, {0, 0, 120}), false},
        {"straddling the far plane", At(MeshShape::Box, {0, 0, 100.3f}), true},
        {"far off to the side", At(MeshShape::Box, {80, 0, 10}), false},
        // The view is 3.25 wide either side at this distance.
        {"straddling the left edge", At(MeshShape::Sphere, {-3.5f, 0, 10}), true},
        {"just past the left edge", At(MeshShape::Sphere, {-3.9f, 0, 10}), false},
        {"narrower than a pixel", At(MeshShape::Sphere, {0, 0, 90}, 0.01f), false},
        {"a big plane whose centre is behind", At(MeshShape::Plane, {0, -1, -3}, 2), true},
        {"fully transparent", At(MeshShape::Box, {0, 0, 10}, 1, 0), false},
    };
    for (const Case& c : cases) {
        app::RenderList list = Camera();
        list.meshes.push_back(c.mesh);
        app::MeshBatcher batcher;
        batcher.Build(list, 960);
        EXPECT_EQ(Drawn(batcher), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(MeshBatcher, OneBatchPerShapeForOpaqueMeshesAndTransparentOnesKeepTheirOrder) {
    app::RenderList list = Camera();
    for (int i = 0; i < 20; ++i) {
        list.meshes.push_back(At(MeshShape::Box, {static_cast<float>(i % 5) - 2, 0, 20.0f + static_cast<float>(i)}));
        list.meshes.push_back(At(MeshShape::Cylinder, {0, -1, 20.0f + static_cast<float>(i)}, 0.5f));
    }
    // Glass, then a box, then glass again: the box must stay between the two.
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 10}, 1, 0.5f));
    list.meshes.push_back(At(MeshShape::Sphere, {1, 0, 11}, 1, 0.5f));
    list.meshes.push_back(At(MeshShape::Box, {0, 0, 12}, 1, 0.5f));
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 13}, 1, 0.5f));
    app::MeshBatcher batcher;
    batcher.Build(list, 960);

    int opaqueBoxes = 0;
    std::vector<MeshShape> transparent;
    for (const app::MeshBatch& b : batcher.Batches()) {
        if (b.transparent) {
            transparent.push_back(b.shape);
        } else if (b.shape == MeshShape::Box) {
            ++opaqueBoxes;
            EXPECT_EQ(b.count, 20u);
        }
    }
    EXPECT_EQ(opaqueBoxes, 1);
    EXPECT_EQ(transparent, (std::vector<MeshShape>{MeshShape::Sphere, MeshShape::Box, MeshShape::Sphere}));
    EXPECT_EQ(Drawn(batcher), 44u);
    EXPECT_EQ(batcher.Culled(), 0);

    // Nearest first within a batch, so that depth testing hides what is behind.
    for (const app::MeshBatch& b : batcher.Batches()) {
        if (b.transparent || b.count < 2) continue;
        for (std::uint32_t i = b.first + 1; i < b.first + b.count; ++i)
            EXPECT_LE(batcher.Instances()[i - 1].model[14], batcher.Instances()[i].model[14]);
    }
}

TEST(MeshBatcher, RoundShapesAreFinerTheBiggerTheyShow) {
    app::RenderList list = Camera();
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 1.5f}, 1));  // fills much of the view
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 80}, 1));   // a few pixels
    app::MeshBatcher batcher;
    batcher.Build(list, 960);
    int nearDetail = -1, farDetail = -1;
    for (const app::MeshBatch& b : batcher.Batches()) {
        const float z = batcher.Instances()[b.first].model[14];
        (z < 10 ? nearDetail : farDetail) = b.detail;
    }
    EXPECT_EQ(nearDetail, app::PrimitiveMeshes::kMaxDetail - 1);
    EXPECT_EQ(farDetail, 0);
    // A flat-sided shape has one tessellation whatever its size.
    EXPECT_EQ(app::PrimitiveMeshes::DetailFor(MeshShape::Box, 500), 0);
}

TEST(PrimitiveMeshes, IndexedShapesAreClosedAndCoarserLevelsAreCheaper) {
    for (const MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        std::size_t previous = 0;
        for (int d = 0; d < app::PrimitiveMeshes::kMaxDetail; ++d) {
            std::vector<app::PrimitiveMeshes::Vertex> v;
            std::vector<std::uint32_t> idx;
            app::PrimitiveMeshes::Build(shape, d, v, idx);
            ASSERT_EQ(idx.size() % 3, 0u);
            for (const std::uint32_t i : idx) ASSERT_LT(i, v.size());
            EXPECT_GT(idx.size(), previous) << static_cast<int>(shape) << " detail " << d;
            previous = idx.size();
            // Every vertex lies inside the shape's bounding sphere.
            for (const auto& p : v)
                EXPECT_LE(std::sqrt(p.px * p.px + p.py * p.py + p.pz * p.pz),
                          app::PrimitiveMeshes::BoundingRadius(shape) + 1e-4f);
        }
    }
}

TEST(PrimitiveMeshes, EveryTriangleWindsTheSameWayAboutItsOutside) {
    for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s) {
        const auto shape = static_cast<MeshShape>(s);
        for (int d = 0; d < app::PrimitiveMeshes::DetailLevels(shape); ++d) {
            std::vector<app::PrimitiveMeshes::Vertex> v;
            std::vector<std::uint32_t> idx;
            app::PrimitiveMeshes::Build(shape, d, v, idx);
            int inward = 0, faces = 0;
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                const auto& a = v[idx[t]];
                const auto& b = v[idx[t + 1]];
                const auto& c = v[idx[t + 2]];
                const glm::vec3 pa(a.px, a.py, a.pz), pb(b.px, b.py, b.pz), pc(c.px, c.py, c.pz);
                const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
                if (glm::length(cross) < 1e-7f) continue;  // the poles' slivers
                ++faces;
                const glm::vec3 outward = glm::vec3(a.nx, a.ny, a.nz) + glm::vec3(b.nx, b.ny, b.nz) + glm::vec3(c.nx, c.ny, c.nz);
                if (glm::dot(cross, outward) <= 0) ++inward;
            }
            EXPECT_GT(faces, 0);
            EXPECT_EQ(inward, 0) << "shape " << s << " detail " << d;
        }
    }
}

}  // namespace
