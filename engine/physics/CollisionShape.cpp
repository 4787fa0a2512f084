/*
 * Does the geometry of balls, oriented boxes and capsules: building and bounding them, and finding
 * closest points, overlaps and ray hits. A ball is treated as a point with a radius and a capsule
 * as a segment with a radius, so overlaps involving them compare a squared core distance with a
 * squared radius, while two boxes use separating axes. Box work is mostly done in the box's own
 * frame, where it is centred on the origin with its sides along the axes. Touching counts as
 * overlap, and a ray that starts inside a shape does not hit it.
 */
#include "engine/physics/CollisionShape.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Used in two ways: as the squared length up to which a segment counts as a point (a length of
// 0.001), and, multiplied by a * e, as the limit under which two segments count as parallel.
constexpr float kParallel = 1e-6f;

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length has one point to offer, and returning it avoids a division by zero.
    if (len2 <= 0) return a;
    return a + ab * math::Clamp01(glm::dot(p - a, ab) / len2);
}

// Squared distance between two segments (closest points of both, clamped to the segments).
float SegmentSegmentDistSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= kParallel && e <= kParallel) {
        return glm::dot(r, r);
    }
    if (a <= kParallel) {
        t = math::Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kParallel) {
            s = math::Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom is near 0 and no single s is best, so 0 is taken and the
            // clamping below corrects it. Segments x = 0..2 and x = 5..7 on one line: s = 0 gives
            // t = -2.5, t is pinned to 0, s is solved again as 1, and the squared distance is 9.
            s = denom > kParallel * a * e ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is pinned to an end, the earlier s no longer belongs to it and must be solved
            // again for that end point.
            if (t < 0) {
                t = 0;
                s = math::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = math::Clamp01((b - c) / a);
            }
        }
    }
    const Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// The dot products undo the rotation only because the axes are perpendicular and of unit length.
Vec3 ToBoxLocal(const CollisionShape& box, const Vec3& p) {
    const Vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

float PointAabbDistSq(const Vec3& p, const Vec3& half) {
    // Axes on which the point lies within the box add nothing: p = (3, 0, 2) with half sizes of 1
    // has excess (2, 0, 1) and squared distance 5.
    const Vec3 excess = glm::max(glm::abs(p) - half, Vec3(0));
    return glm::dot(excess, excess);
}

// Whether the local segment a..b crosses the box [-half, half].
bool SegmentHitsAabb(const Vec3& a, const Vec3& b, const Vec3& half) {
    const Vec3 d = b - a;
    // The part of the segment, as fractions of its length, that is inside every slab looked at so
    // far. From x = -3 to 3 with half size 1 the x slab leaves 1/3 to 2/3; once the range is empty
    // the segment misses.
    float tmin = 0;
    float tmax = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the segment is between them for its whole length or not
        // at all, and dividing by d[i] would be meaningless.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i];
        float t2 = (half[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// Squared distance between a segment and an oriented box. The distance from a convex set along a
// line is convex, so a golden-section search over the segment finds its minimum.
float SegmentObbDistSq(const CollisionShape& box, const Vec3& wa, const Vec3& wb) {
    const Vec3 a = ToBoxLocal(box, wa);
    const Vec3 b = ToBoxLocal(box, wb);
    const Vec3& h = box.halfExtents;
    // Gives a crossing exactly 0, which a capsule of radius 0 needs in order to overlap; the
    // search below only comes close to its minimum.
    if (SegmentHitsAabb(a, b, h)) return 0;
    const Vec3 d = b - a;
    auto f = [&](float t) { return PointAabbDistSq(a + d * t, h); };
    // With this ratio one of the two inner points is reused in each round, so only one new
    // distance is computed. The first points are 0.382 and 0.618; if the left one is lower, hi
    // becomes 0.618, 0.382 becomes the right point and 0.236 the new left one.
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0;
    float hi = 1;
    float x1 = hi - kInvPhi * (hi - lo);
    float x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search never evaluates the ends themselves, yet the nearest point is often an end, so
    // both are added here.
    return std::min({f(0), f(1), f1, f2});
}

// Separating axis test on two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool ObbOverlap(const CollisionShape& A, const CollisionShape& B) {
    constexpr float kEps = 1e-6f;
    float R[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            absR[i][j] = std::abs(R[i][j]) + kEps;  // near-parallel edges give near-zero cross products
        }
    const Vec3 tw = B.center - A.center;
    const float t[3] = {glm::dot(tw, A.axes[0]), glm::dot(tw, A.axes[1]), glm::dot(tw, A.axes[2])};
    const Vec3& a = A.halfExtents;
    const Vec3& b = B.halfExtents;
    // On an axis of A, the boxes are apart when the centre distance exceeds the sum of both half
    // widths along it: centres 3 apart with half widths 1 and 1 leave a gap.
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float rb = b[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    // The axis here is A's axis i crossed with B's axis j. It is perpendicular to both, so only
    // the other two axes of each box add to the half widths. The axis is not normalized, which is
    // fine because both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Compares squares to save a root; the radius must not be negative, which the builders below
// ensure.
bool Within(float distSq, float radius) { return distSq <= radius * radius; }

}  // namespace

CollisionShape CollisionShape::Sphere(const Vec3& center, float radius) {
    CollisionShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::max(0.0f, radius);
    return s;
}

CollisionShape CollisionShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    CollisionShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    // The absolute value is needed because a quaternion and its negative are the same rotation, so
    // w near -1 is also no turn.
    s.axisAligned = std::abs(rotation.w) >= 1.0f - 1e-7f;
    if (!s.axisAligned) {
        const glm::mat3 m = glm::mat3_cast(rotation);
        for (int i = 0; i < 3; ++i) s.axes[i] = m[i];
    }
    return s;
}

CollisionShape CollisionShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
    CollisionShape s;
    s.kind = ShapeKind::Capsule;
    s.segmentA = a;
    s.segmentB = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::max(0.0f, radius);
    return s;
}

Bounds CollisionShape::WorldBounds() const {
    switch (kind) {
        case ShapeKind::Box: {
            if (axisAligned) return {center, halfExtents};
            Vec3 e(0);
            // Each box axis reaches as far as its absolute components times its half size. A cube
            // of half size 1 turned 45 degrees about z gets about (1.414, 1.414, 1).
            for (int j = 0; j < 3; ++j) e += glm::abs(axes[j]) * halfExtents[j];
            return {center, e};
        }
        case ShapeKind::Sphere:
            return {center, Vec3(radius)};
        case ShapeKind::Capsule:
            return Bounds::FromMinMax(glm::min(segmentA, segmentB) - Vec3(radius), glm::max(segmentA, segmentB) + Vec3(radius));
    }
    return {center, Vec3(0)};
}

Vec3 CollisionShape::ClosestPoint(const Vec3& p) const {
    switch (kind) {
        case ShapeKind::Box: {
            const Vec3 local = glm::clamp(ToBoxLocal(*this, p), -halfExtents, halfExtents);
            return center + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const Vec3 core = kind == ShapeKind::Sphere ? center : ClosestOnSegment(segmentA, segmentB, p);
            const Vec3 d = p - core;
            const float len = glm::length(d);
            // A point inside is its own closest point; returning it also keeps len = 0 out of the
            // division.
            return len <= radius ? p : core + d * (radius / len);
        }
    }
    return p;
}

bool CollisionShape::Overlaps(const CollisionShape& other) const {
    const CollisionShape* a = this;
    const CollisionShape* b = &other;
    // Order the pair so that each combination is handled once: box < sphere < capsule.
    if (static_cast<int>(a->kind) > static_cast<int>(b->kind)) std::swap(a, b);
    switch (a->kind) {
        case ShapeKind::Box:
            switch (b->kind) {
                case ShapeKind::Box:
                    return ObbOverlap(*a, *b);
                case ShapeKind::Sphere:
                    return Within(PointAabbDistSq(ToBoxLocal(*a, b->center), a->halfExtents), b->radius);
                case ShapeKind::Capsule:
                    return Within(SegmentObbDistSq(*a, b->segmentA, b->segmentB), b->radius);
            }
            break;
        // After the swap the other shape can only be a sphere or a capsule here.
        case ShapeKind::Sphere:
            if (b->kind == ShapeKind::Sphere) {
                const Vec3 d = b->center - a->center;
                return Within(glm::dot(d, d), a->radius + b->radius);
            } else {
                const Vec3 d = a->center - ClosestOnSegment(b->segmentA, b->segmentB, a->center);
                return Within(glm::dot(d, d), a->radius + b->radius);
            }
        case ShapeKind::Capsule:
            return Within(SegmentSegmentDistSq(a->segmentA, a->segmentB, b->segmentA, b->segmentB), a->radius + b->radius);
    }
    return false;
}

namespace {

bool RaySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float& t) {
    const Vec3 m = o - c;
    // Solves for the distance along a unit direction. Radius 1 at the origin, ray from (-3, 0, 0)
    // along x: cc = 8, b = -3, disc = 1, and the smaller root, t = 3 - 1 = 2, is the near side.
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    const float b = glm::dot(m, d);
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

// The direction must have unit length, because the formulas leave its length out and report t as
// the distance. The distance and normal are written only on a hit.
bool CollisionShape::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const {
    // Also rejects a NaN limit.
    if (!(maxDistance >= 0)) return false;
    switch (kind) {
        case ShapeKind::Sphere: {
            float t = 0;
            if (!RaySphere(center, radius, origin, direction, t) || t > maxDistance) return false;
            distance = t;
            // A ball of radius 0 has no surface to take a normal from, so the normal points back
            // along the ray.
            normal = radius > 0 ? (origin + direction * t - center) / radius : -direction;
            return true;
        }
        case ShapeKind::Box: {
            const Vec3 o = ToBoxLocal(*this, origin);
            const Vec3 d{glm::dot(direction, axes[0]), glm::dot(direction, axes[1]), glm::dot(direction, axes[2])};
            const Vec3& h = halfExtents;
            if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return false;
            float tmin = 0;
            float tmax = maxDistance;
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(d[i]) < 1e-12f) {
                    if (std::abs(o[i]) > h[i]) return false;
                    continue;
                }
                float t1 = (-h[i] - o[i]) / d[i];
                float t2 = (h[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The ray is inside the box only after entering the last slab, so the largest t1
                // gives both the distance and the face hit. The sign turns the normal against the
                // ray: from (-3, 0, 0) along x with half size 1, t1 is 2 and the normal is -x.
                if (t1 >= tmin) {
                    tmin = t1;
                    axis = i;
                    sign = d[i] > 0 ? -1.0f : 1.0f;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (axis < 0) return false;
            distance = tmin;
            normal = axes[axis] * sign;
            return true;
        }
        case ShapeKind::Capsule: {
            // The normals below divide by the radius.
            if (radius <= 0) return false;
            const Vec3 ba = segmentB - segmentA;
            const Vec3 oa = origin - segmentA;
            {
                const Vec3 q = ClosestOnSegment(segmentA, segmentB, origin);
                if (glm::dot(origin - q, origin - q) <= radius * radius) return false;  // starts inside
            }
            const float baba = glm::dot(ba, ba);
            float best = maxDistance;
            bool hit = false;
            Vec3 n(0);
            if (baba > 0) {
                const float bard = glm::dot(ba, direction);
                const float baoa = glm::dot(ba, oa);
                // This is the squared axis length times the squared sine of the angle between ray
                // and axis. Near 0 the ray runs along the axis and cannot enter through the side,
                // so the caps alone decide.
                const float k2 = baba - bard * bard;
                if (k2 > 1e-9f * baba) {
                    const float k1 = baba * glm::dot(oa, direction) - baoa * bard;
                    const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
                    const float h = k1 * k1 - k2 * k0;
                    if (h >= 0) {
                        // Near root on the endless cylinder around the axis. Segment (0, -1, 0) to
                        // (0, 1, 0), radius 0.5, ray from (-3, 0, 0) along x: k2 = 4, k1 = -12, k0
                        // = 35, h = 4, so t = 2.5 and the ray meets the side at x = -0.5.
                        const float t = (-k1 - std::sqrt(h)) / k2;
                        const float y = baoa + t * bard;
                        // y is the position along the axis scaled by its squared length, so
                        // between 0 and baba the hit is on the side rather than past an end.
                        if (t >= 0 && t <= best && y > 0 && y < baba) {
                            best = t;
                            hit = true;
                            n = (oa + direction * t - ba * (y / baba)) / radius;
                        }
                    }
                }
            }
            // The end balls are tried even after a side hit; best then holds the nearest distance
            // so far, so a farther cap cannot replace it.
            for (const Vec3& cap : {segmentA, segmentB}) {
                float t = 0;
                if (RaySphere(cap, radius, origin, direction, t) && t <= best) {
                    const Vec3 p = origin + direction * t;
                    // A cap counts only where it is not inside the cylinder part.
                    const float y = baba > 0 ? glm::dot(p - segmentA, ba) : 0.0f;
                    if (baba > 0 && y > 0 && y < baba) continue;
                    best = t;
                    hit = true;
                    n = (p - cap) / radius;
                }
            }
            if (!hit) return false;
            distance = best;
            normal = glm::normalize(n);
            return true;
        }
    }
    return false;
}

}  // namespace engine
