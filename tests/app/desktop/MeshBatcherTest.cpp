/*
 * Checks how a render list becomes draw batches and how the basic shapes are tessellated. The
 * batcher tests fill a list from a fixed camera and meshes placed by a helper, build once per
 * batcher, and read back draw order, batches, vertices, indices and detail levels. Draw order
 * holds indices into the list's meshes, so the order of the pushes decides the expected numbers.
 * The shape tests build the triangles directly and check their geometry.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
    // At distance z the view reaches z * tan(30 degrees) = 0.577z up and down and, times the
    // aspect 540/960, 0.325z to either side. The culling cases rest on these numbers.
    list.camera = app::RenderList::CameraView::Perspective({0, 0, 0}, engine::Quat(1, 0, 0, 0), 60, 540.0f / 960, 0.3f,
                                                           100);
    return list;
}

app::RenderList::Mesh At(MeshShape shape, const engine::Vec3& p, float scale = 1, float alpha = 1) {
    app::RenderList::Mesh m;
    m.shape = shape;
    // Scaled about its own centre and then moved, so p stays the centre and column 3 of the matrix
    // holds it, which the depth check reads.
    m.model = glm::scale(glm::translate(engine::Mat4(1), p), engine::Vec3(scale));
    m.color = {1, 1, 1, alpha};
    return m;
}

const engine::Vec3 kLight = glm::normalize(engine::Vec3(0.3f, -0.8f, 1));

std::uint32_t Drawn(const app::MeshBatcher& b) { return static_cast<std::uint32_t>(b.DrawOrder().size()); }

TEST(MeshBatcher, KeepsWhatTheCameraSeesAndDropsTheRest) {
    struct Case {
        const char* what;
        app::RenderList::Mesh mesh;
        bool kept;
    };
    // A box reaches 0.5 from its centre, so at 100.3 its near face is at 99.8, before the far
    // plane. The side planes slant: a centre at x = -3.5 lies about 0.24 outside the left one and
    // at -3.9 about 0.62, so a radius between the two keeps the first sphere and drops the second.
    // At distance 90 a world unit covers about 9 pixels, so a scale of 0.01 is far below one.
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
        batcher.Build(list, 960, kLight);
        EXPECT_EQ(Drawn(batcher), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(MeshBatcher, OpaqueMeshesShareOneDrawNearestFirstAndTransparentOnesKeepTheirOrder) {
    app::RenderList list = Camera();
    for (int i = 0; i < 20; ++i) {
        // Boxes run from z = 40 down to 21 and cylinders from 20 up to 39, so neither list order
        // nor grouping by shape gives the depth order.
        list.meshes.push_back(At(MeshShape::Box, {static_cast<float>(i % 5) - 2, 0, 40.0f - static_cast<float>(i)}));
        list.meshes.push_back(At(MeshShape::Cylinder, {0, -1, 20.0f + static_cast<float>(i)}, 0.5f));
    }
    // Glass, then a box, then glass again: the box must stay between the two.
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 10}, 1, 0.5f));
    // The transparent meshes are pushed near to far, at 10, 11, 12 and 13, so a far-to-near sort
    // would break the expected 40 to 43.
    list.meshes.push_back(At(MeshShape::Sphere, {1, 0, 11}, 1, 0.5f));
    list.meshes.push_back(At(MeshShape::Box, {0, 0, 12}, 1, 0.5f));
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 13}, 1, 0.5f));
    // A liquid cut at its level is lit per fragment: a draw of its own.
    app::RenderList::Mesh liquid = At(MeshShape::Sphere, {0, 0, 15});
    // Pushed last, as mesh 44, and nearer than the opaque ones, yet its batch goes after theirs
    // and before the glass.
    liquid.clipAbove = true;
    list.meshes.push_back(liquid);
    app::MeshBatcher batcher;
    batcher.Build(list, 960, kLight);

    ASSERT_EQ(batcher.Batches().size(), 3u);
    const app::MeshBatch& opaque = batcher.Batches()[0];
    EXPECT_TRUE(opaque.baked && opaque.cull && !opaque.transparent);
    EXPECT_EQ(opaque.meshes, 40u);
    const app::MeshBatch& cut = batcher.Batches()[1];
    EXPECT_TRUE(!cut.baked && !cut.transparent && cut.shape == MeshShape::Sphere);
    EXPECT_EQ(cut.count, 1u);
    const app::MeshBatch& glass = batcher.Batches()[2];
    EXPECT_TRUE(glass.baked && glass.transparent && !glass.cull);
    EXPECT_EQ(glass.meshes, 4u);
    EXPECT_EQ(batcher.Culled(), 0);

    // Indices 0 to 39 are the opaque meshes, 40 to 43 the glass and 44 the liquid. With the camera
    // at the origin looking along +z, a mesh's z is its depth. Equal depths, such as the box and
    // the cylinder at 39, may come in either order.
    const auto& order = batcher.DrawOrder();
    ASSERT_EQ(order.size(), 45u);
    // Nearest first, whatever the shape, so that depth testing hides what is behind.
    for (std::size_t i = 1; i < 40; ++i)
        EXPECT_LE(list.meshes[order[i - 1]].model[3].z, list.meshes[order[i]].model[3].z) << i;
    EXPECT_EQ(order[40], 44u);
    EXPECT_EQ(std::vector<std::uint32_t>(order.begin() + 41, order.end()), (std::vector<std::uint32_t>{40, 41, 42, 43}));
    // Each baked index names a baked vertex.
    for (const std::uint32_t i : batcher.Indices()) ASSERT_LT(i, batcher.Vertices().size());
}

TEST(MeshBatcher, BakedVerticesAreInWorldSpaceAndLit) {
    struct Case {
        const char* what;
        engine::Vec3 centre;
        float scale;
        bool unlit;
    };
    // The lit box has half size 1, so its corners lie at x 0 or 2, y 1 or 3 and z 9 or 11.
    const Case cases[] = {{"lit", {1, 2, 10}, 2, false}, {"unlit", {-1, 0, 10}, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::RenderList list = Camera();
        app::RenderList::Mesh box = At(MeshShape::Box, c.centre, c.scale);
        box.color = {1, 0.5f, 0.25f, 1};
        box.unlit = c.unlit;
        list.meshes.push_back(box);
        app::MeshBatcher batcher;
        batcher.Build(list, 960, kLight);
        // Only the faces turned to the eye are sent, and only their corners: at most three of a box.
        const auto& vertices = batcher.Vertices();
        ASSERT_GE(vertices.size(), 4u);
        // Faces can't share corners because their light differs, so three visible faces need up to
        // 3 * 4 = 12 vertices.
        ASSERT_LE(vertices.size(), 12u);
        std::vector<bool> used(vertices.size(), false);
        for (const std::uint32_t i : batcher.Indices()) {
            ASSERT_LT(i, vertices.size());
            used[i] = true;
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), true), static_cast<long>(vertices.size())) << "a vertex no triangle uses";
        for (const app::MeshVertex& v : vertices) {
            // A box's corners, and its faces' light from their normals.
            const float half = 0.5f * c.scale;
            EXPECT_NEAR(std::abs(v.x - c.centre.x), half, 1e-5f);
            EXPECT_NEAR(std::abs(v.y - c.centre.y), half, 1e-5f);
            EXPECT_NEAR(std::abs(v.z - c.centre.z), half, 1e-5f);
            EXPECT_FLOAT_EQ(v.a, 1);
            if (c.unlit) {
                EXPECT_FLOAT_EQ(v.r, 1);
                continue;
            }
            // Red is 1 in the box's colour, so v.r is the light itself, from 0.42 for a face
            // turned away up to 1; green must then be half of it.
            EXPECT_GE(v.r, 0.42f - 1e-6f);
            EXPECT_LE(v.r, 1.0f);
            EXPECT_FLOAT_EQ(v.g, v.r * 0.5f);
        }
    }
    // The face toward the light takes all of it.
    EXPECT_FLOAT_EQ(app::MeshBatcher::Lighting(-kLight * 3.0f, kLight, false), 1.0f);
    EXPECT_FLOAT_EQ(app::MeshBatcher::Lighting(kLight, kLight, false), 0.42f);
    // A zero normal has no direction to normalise; it must get the lowest light, not NaN.
    EXPECT_FLOAT_EQ(app::MeshBatcher::Lighting(engine::Vec3(0), kLight, false), 0.42f);
}

TEST(MeshBatcher, RoundShapesAreFinerTheBiggerTheyShow) {
    app::RenderList list = Camera();
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 1.5f}, 1));  // fills much of the view
    list.meshes.push_back(At(MeshShape::Sphere, {0, 0, 80}, 0.4f));  // two pixels across
    app::MeshBatcher batcher;
    batcher.Build(list, 960, kLight);
    // With draw order equal to list order, the details at 0 and 1 belong to the near and the far
    // sphere.
    ASSERT_EQ(batcher.DrawOrder(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(batcher.Details()[0], app::PrimitiveMeshes::kMaxDetail - 1);
    EXPECT_EQ(batcher.Details()[1], 0);
    // A flat-sided shape has one tessellation whatever its size.
    EXPECT_EQ(app::PrimitiveMeshes::DetailFor(MeshShape::Box, 500), 0);
}

TEST(PrimitiveMeshes, IndexedShapesAreClosedAndCoarserLevelsAreCheaper) {
    for (const MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        // Starting at 0 makes the coarsest level show that it has triangles; after that each level
        // needs more indices than the one before.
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

TEST(PrimitiveMeshes, EveryTriangleHasAnAreaAndWindsTheSameWayAboutItsOutside) {
    // Casting the counter covers the shapes as long as their values run from 0 without gaps and
    // Count stays last.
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
                // Its length is twice the triangle's area, so two equal corners give 0. Its
                // direction follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
                const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
                ASSERT_GT(glm::length(cross), 1e-7f) << "a sliver in shape " << s << " detail " << d;
                ++faces;
                // The sum of the corner normals stands in for the outside direction. Its length
                // doesn't matter, since the dot product is read for its sign alone; 0 counts as
                // inward too.
                const glm::vec3 outward = glm::vec3(a.nx, a.ny, a.nz) + glm::vec3(b.nx, b.ny, b.nz) + glm::vec3(c.nx, c.ny, c.nz);
                if (glm::dot(cross, outward) <= 0) ++inward;
            }
            EXPECT_GT(faces, 0);
            EXPECT_EQ(inward, 0) << "shape " << s << " detail " << d;
        }
    }
}

}  // namespace
