/*
 * Generates the vertices and indices of the primitive shapes and picks how finely a round one is
 * divided. Build appends one shape to the caller's arrays; its helpers subtract the starting
 * vertex count, so indices begin at 0 for each shape however much the arrays already hold.
 * DetailFor turns a size on screen into the detail level that Build takes, and both read the
 * segment counts from kSegments.
 */
#include "app/desktop/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace app {

namespace {

using engine::Vec3;
using V = PrimitiveMeshes::Vertex;
using Index = std::uint32_t;

// Must rise from coarse to fine, since DetailFor takes the first entry that is good enough.
constexpr int kSegments[PrimitiveMeshes::kMaxDetail] = {4, 6, 8, 12, 16, 24};

// Returns the position in the whole array; callers subtract their base.
Index Push(std::vector<V>& out, const Vec3& p, const Vec3& n) {
    out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
    return static_cast<Index>(out.size() - 1);
}

// The corners go round the edge in an order where (b - a) x (c - a) points along n. Swapping two
// neighbours would turn the face inside out.
void Quad(std::vector<V>& v, std::vector<Index>& idx, Index base, const Vec3& a, const Vec3& b, const Vec3& c,
          const Vec3& d, const Vec3& n) {
    const Index i = Push(v, a, n) - base;
    Push(v, b, n);
    Push(v, c, n);
    Push(v, d, n);
    for (const Index k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(i + k);
}

void Box(std::vector<V>& v, std::vector<Index>& idx, Index base) {
    const float h = 0.5f;
    // Six faces with four vertices of their own, 24 in all, because a corner needs a different
    // normal on each of its three faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vec3 n(0), u(0), w(0);
            n[axis] = static_cast<float>(sign);
            // Taking the axes in cyclic order makes u x w point along the positive axis, so the
            // negative side swaps its second and fourth corners to face outward.
            u[(axis + 1) % 3] = h;
            w[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            if (sign > 0) Quad(v, idx, base, c - u - w, c + u - w, c + u + w, c - u + w, n);
            else Quad(v, idx, base, c - u - w, c - u + w, c + u + w, c + u - w, n);
        }
    }
}

// A sphere of radius r whose upper half is raised by `stretch` and lower half lowered by it:
// a sphere with stretch 0, a capsule otherwise. Rows of vertices from the top pole down; a
// capsule repeats its equator, once raised and once lowered, and the band between is its side.
void Capsuled(std::vector<V>& v, std::vector<Index>& idx, Index base, float r, float stretch, int segments) {
    // Two thirds of the segments, rounded up to an even number when odd: 8 segments give 5, then 6
    // rings, and 12 give 8.
    const int rings = (segments * 2 / 3 + 1) & ~1;  // even, so that there is an equator
    const int cols = segments + 1;       // the seam column is repeated
    int rows = 0;
    for (int ring = 0; ring <= rings; ++ring) {
        const int copies = stretch > 0 && ring == rings / 2 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float theta = engine::math::Pi * static_cast<float>(ring) / static_cast<float>(rings);
            // The first copy of a capsule's equator rises and the second sinks, which leaves a
            // straight side between them. With stretch 0 the choice changes nothing.
            const bool upper = copies == 2 ? copy == 0 : ring < rings / 2;
            for (int seg = 0; seg < cols; ++seg) {
                const float phi = 2 * engine::math::Pi * static_cast<float>(seg) / static_cast<float>(segments);
                // The normal comes from the unstretched sphere, so both equator rows have level
                // normals and the side is shaded as a straight wall.
                const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
                Vec3 p = n * r;
                p.y += upper ? stretch : -stretch;
                Push(v, p, n);
            }
            ++rows;
        }
    }
    // Counted back from the end, as the number of rows depends on the stretch. A sphere of 12
    // segments has 9 rows of 13 vertices, a capsule 10.
    const Index first = static_cast<Index>(v.size()) - static_cast<Index>(rows * cols) - base;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int seg = 0; seg < segments; ++seg) {
            const Index a = first + static_cast<Index>(row * cols + seg), b = a + 1;
            const Index c = a + static_cast<Index>(cols), d = c + 1;
            // At the poles one of the two is a sliver of no area: left out.
            if (row + 2 < rows)
                for (const Index k : {a, d, c}) idx.push_back(k);
            if (row > 0)
                for (const Index k : {a, b, d}) idx.push_back(k);
        }
    }
}

void Cylinder(std::vector<V>& v, std::vector<Index>& idx, Index base, int segments) {
    // h is half the height: the side runs from y = -1 to 1.
    const float r = 0.5f, h = 1.0f;
    const Index side = static_cast<Index>(v.size()) - base;
    // The last pair repeats the first position, so the quads below can step to the next pair
    // without wrapping round.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * engine::math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 d(std::cos(a), 0, std::sin(a));
        Push(v, d * r + Vec3(0, h, 0), d);
        Push(v, d * r - Vec3(0, h, 0), d);
    }
    for (int s = 0; s < segments; ++s) {
        // Top and bottom vertices alternate, so the next column lies two indices on.
        const Index t0 = side + static_cast<Index>(2 * s), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        for (const Index k : {t0, b1, b0, t0, t1, b1}) idx.push_back(k);
    }
    // The caps get vertices of their own, because their normals point along y and those of the
    // side point outward.
    for (const float y : {h, -h}) {
        const Vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        const Index centre = Push(v, Vec3(0, y, 0), n) - base;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * engine::math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            Push(v, Vec3(std::cos(a) * r, y, std::sin(a) * r), n);
        }
        for (int s = 0; s < segments; ++s) {
            const Index a = centre + 1 + static_cast<Index>(s), b = a + 1;
            // The rim runs the same way round on both caps, so the order is turned over for the
            // one seen from below.
            if (y > 0) {
                for (const Index k : {centre, b, a}) idx.push_back(k);
            } else {
                for (const Index k : {centre, a, b}) idx.push_back(k);
            }
        }
    }
}

bool Round(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder;
}

}  // namespace

bool PrimitiveMeshes::Closed(MeshShape shape) { return shape != MeshShape::Plane && shape != MeshShape::Quad; }

int PrimitiveMeshes::DetailLevels(MeshShape shape) { return Round(shape) ? kMaxDetail : 1; }

// Out-of-range details are clamped: -1 gives 4 segments and 6 gives 24.
int PrimitiveMeshes::Segments(int detail) { return kSegments[std::clamp(detail, 0, kMaxDetail - 1)]; }

void PrimitiveMeshes::Build(MeshShape shape, int detail, std::vector<Vertex>& vertices,
                            std::vector<std::uint32_t>& indices) {
    const Index base = static_cast<Index>(vertices.size());
    const int segments = Segments(detail);
    switch (shape) {
        case MeshShape::Box: Box(vertices, indices, base); break;
        case MeshShape::Sphere: Capsuled(vertices, indices, base, 0.5f, 0, segments); break;
        case MeshShape::Capsule: Capsuled(vertices, indices, base, 0.5f, 0.5f, segments); break;
        case MeshShape::Cylinder: Cylinder(vertices, indices, base, segments); break;
        case MeshShape::Plane:
            // Corners are listed so that the face winds about +y; the quad below does the same
            // about -z.
            Quad(vertices, indices, base, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            break;
        case MeshShape::Quad:
            Quad(vertices, indices, base, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0},
                 {0, 0, -1});
            break;
        case MeshShape::Count: break;
    }
}

float PrimitiveMeshes::BoundingRadius(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return 0.8660254f;       // half the diagonal of the unit cube
        case MeshShape::Sphere: return 0.5f;
        // The hemisphere's 0.5 on top of the 0.5 stretch that Build passes.
        case MeshShape::Capsule: return 1.0f;
        // The rim is the farthest point: the square root of 0.25 + 1.
        case MeshShape::Cylinder: return 1.1180340f;  // radius 0.5, half height 1
        // Half the diagonal of the 10x10 square, 5 times the square root of 2.
        case MeshShape::Plane: return 7.0710678f;
        case MeshShape::Quad: return 0.7071068f;
        case MeshShape::Count: break;
    }
    return 1;
}

int PrimitiveMeshes::DetailFor(MeshShape shape, float pixelRadius) {
    if (!Round(shape)) return 0;
    // A polygon of n sides inside a circle of radius r strays by r (1 - cos(pi / n)) at most.
    constexpr float kMaxStray = 0.75f;
    for (int d = 0; d < kMaxDetail - 1; ++d) {
        // At radius 20 the strays for 4, 6, 8 and 12 segments are about 5.9, 2.7, 1.5 and 0.68
        // pixels, so detail 3 is chosen.
        const float stray = pixelRadius * (1 - std::cos(engine::math::Pi / static_cast<float>(kSegments[d])));
        if (stray <= kMaxStray) return d;
    }
    // The finest level is taken untested once 16 segments stray too far, which happens above a
    // radius of about 39 pixels.
    return kMaxDetail - 1;
}

}  // namespace app
