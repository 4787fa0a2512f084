#include "app/desktop/PrimitiveMeshes.h"

#include <cmath>

#include "engine/core/Math.h"

namespace app {

namespace {

using engine::Vec3;
using V = PrimitiveMeshes::Vertex;

void Push(std::vector<V>& out, const Vec3& p, const Vec3& n) { out.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }

void Quad(std::vector<V>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
    Push(out, a, n);
    Push(out, b, n);
    Push(out, c, n);
    Push(out, a, n);
    Push(out, c, n);
    Push(out, d, n);
}

void Box(std::vector<V>& out) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vec3 n(0), u(0), v(0);
            n[axis] = static_cast<float>(sign);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

// A sphere of radius r whose upper half is raised by `stretch` and lower half lowered by it:
// a sphere with stretch 0, a capsule otherwise.
void Capsuled(std::vector<V>& out, float r, float stretch) {
    const int rings = 16, segments = 24;
    auto point = [&](int ring, int seg, Vec3& n) {
        const float theta = engine::math::Pi * static_cast<float>(ring) / rings;  // from the top
        const float phi = 2 * engine::math::Pi * static_cast<float>(seg) / segments;
        n = Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        Vec3 p = n * r;
        p.y += ring <= rings / 2 ? stretch : -stretch;
        return p;
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            Vec3 n00, n01, n10, n11;
            const Vec3 p00 = point(ring, seg, n00), p01 = point(ring, seg + 1, n01);
            const Vec3 p10 = point(ring + 1, seg, n10), p11 = point(ring + 1, seg + 1, n11);
            Push(out, p00, n00);
            Push(out, p10, n10);
            Push(out, p11, n11);
            Push(out, p00, n00);
            Push(out, p11, n11);
            Push(out, p01, n01);
        }
        if (stretch > 0 && ring == rings / 2 - 1) {
            // The straight side between the two half spheres.
            for (int seg = 0; seg < segments; ++seg) {
                Vec3 na, nb;
                Vec3 a = point(rings / 2, seg, na), b = point(rings / 2, seg + 1, nb);
                const Vec3 a2 = a - Vec3(0, 2 * stretch, 0), b2 = b - Vec3(0, 2 * stretch, 0);
                Quad(out, a, a2, b2, b, na);
            }
        }
    }
}

void Cylinder(std::vector<V>& out) {
    const int segments = 24;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * engine::math::Pi * static_cast<float>(s) / segments;
        const float a1 = 2 * engine::math::Pi * static_cast<float>(s + 1) / segments;
        const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vec3 top(0, h, 0), bottom(0, -h, 0);
        Push(out, d0 * r + top, d0);
        Push(out, d0 * r + bottom, d0);
        Push(out, d1 * r + bottom, d1);
        Push(out, d0 * r + top, d0);
        Push(out, d1 * r + bottom, d1);
        Push(out, d1 * r + top, d1);
        Push(out, top, Vec3(0, 1, 0));
        Push(out, d0 * r + top, Vec3(0, 1, 0));
        Push(out, d1 * r + top, Vec3(0, 1, 0));
        Push(out, bottom, Vec3(0, -1, 0));
        Push(out, d1 * r + bottom, Vec3(0, -1, 0));
        Push(out, d0 * r + bottom, Vec3(0, -1, 0));
    }
}

}  // namespace

void PrimitiveMeshes::Build(MeshShape shape, std::vector<Vertex>& out) {
    switch (shape) {
        case MeshShape::Box: Box(out); break;
        case MeshShape::Sphere: Capsuled(out, 0.5f, 0); break;
        case MeshShape::Capsule: Capsuled(out, 0.5f, 0.5f); break;
        case MeshShape::Cylinder: Cylinder(out); break;
        case MeshShape::Plane:
            Quad(out, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            break;
        case MeshShape::Quad:
            Quad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            break;
        case MeshShape::Count: break;
    }
}

}  // namespace app
