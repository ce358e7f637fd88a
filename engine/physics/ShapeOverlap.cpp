/*
 * Decides whether shapes overlap from squared distances and separating axes, keeping no state
 * between calls. Shapes picks the test by kind: a pair with an edge goes through EdgeAgainst to
 * SegmentAgainst, one segment at a time, and the others go to the circle and box tests. The point
 * distance helpers underlie both routes.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace lumen::ShapeOverlap {
namespace {

// Segment against the box without thickness, by separating axes in the box's own frame.
bool SegmentCrossesBox(Vec2 a, Vec2 b, const ColliderShape& box) {
    const Vec2 da = a - box.center, db = b - box.center;
    // In the box's frame it spans -h to h on both axes. This relies on axisX and axisY being
    // perpendicular unit vectors.
    const Vec2 la{Vec2::Dot(da, box.axisX), Vec2::Dot(da, box.axisY)};
    const Vec2 lb{Vec2::Dot(db, box.axisX), Vec2::Dot(db, box.axisY)};
    const Vec2 h = box.halfSize;
    if (std::max(la.x, lb.x) < -h.x || std::min(la.x, lb.x) > h.x) return false;
    if (std::max(la.y, lb.y) < -h.y || std::min(la.y, lb.y) > h.y) return false;
    const Vec2 dir = lb - la;
    const Vec2 n{-dir.y, dir.x};
    // The last axis is the segment's normal, left unnormalised because its length scales both
    // sides alike. With h (1, 1), la (0, 3) and lb (3, 0), both range tests pass, but n is (3, 3)
    // and 9 > 6, so the segment misses the corner. A segment of no length gives 0 <= 0, leaving
    // the answer to the range tests.
    return std::fabs(Vec2::Dot(n, la)) <= h.x * std::fabs(n.x) + h.y * std::fabs(n.y);
}

bool SegmentAgainst(Vec2 a, Vec2 b, float thickness, const ColliderShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Circle: {
            const float r = shape.radius + thickness;
            return PointSegmentDistanceSq(shape.center, a, b) <= r * r;
        }
        case ShapeKind::Box: {
            if (SegmentCrossesBox(a, b, shape)) return true;
            // Without thickness the crossing test has already settled it.
            if (thickness <= 0) return false;
            // Apart: the nearest points of a segment and a convex polygon include a vertex of one.
            const float t2 = thickness * thickness;
            if (PointBoxDistanceSq(a, shape) <= t2 || PointBoxDistanceSq(b, shape) <= t2) return true;
            Vec2 corners[4];
            shape.BoxCorners(corners);
            for (Vec2 c : corners)
                if (PointSegmentDistanceSq(c, a, b) <= t2) return true;
            return false;
        }
        case ShapeKind::Edge:
            // EdgeAgainst turns edges away before this point; SegmentShape called with an edge
            // gets false here.
            return false;
    }
    return false;
}

bool EdgeAgainst(const ColliderShape& edge, const ColliderShape& other) {
    if (other.kind == ShapeKind::Edge) return false;
    // Segment i joins points i and i + 1, so points must hold one more entry than SegmentCount().
    const int n = edge.SegmentCount();
    for (int i = 0; i < n; ++i)
        if (SegmentAgainst(edge.points[i], edge.points[i + 1], edge.radius, other)) return true;
    return false;
}

}  // namespace

float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.LengthSquared();
    // t is how far along the segment p projects, and clamping it makes an endpoint the nearest
    // point beyond either end. For p (5, 1), a (0, 0), b (4, 0), t is 20 / 16 = 1.25, clamped to
    // 1, and the result is 2. When a equals b, t stays 0, which avoids dividing by zero.
    float t = len2 > 0 ? Vec2::Dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).LengthSquared();
}

float PointBoxDistanceSq(Vec2 p, const ColliderShape& box) {
    const Vec2 d = p - box.center;
    // Each axis counts only the part beyond the half size. A point 5 along both axes of a box with
    // half size (2, 1) gives 3 and 4, so 25.
    const float ex = std::max(std::fabs(Vec2::Dot(d, box.axisX)) - box.halfSize.x, 0.0f);
    const float ey = std::max(std::fabs(Vec2::Dot(d, box.axisY)) - box.halfSize.y, 0.0f);
    return ex * ex + ey * ey;
}

bool CircleCircle(Vec2 ca, float ra, Vec2 cb, float rb) {
    const float r = ra + rb;
    return (ca - cb).LengthSquared() <= r * r;
}

bool CircleBox(Vec2 c, float r, const ColliderShape& box) { return PointBoxDistanceSq(c, box) <= r * r; }

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const Vec2 d = b.center - a.center;
    const Vec2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    // Opposite sides of a box share a normal, so two axes from each box are enough. One axis with
    // a gap proves the boxes apart.
    for (Vec2 l : axes) {
        // ra and rb are the half lengths of each box projected on l. A box of half size (1, 1)
        // turned 45 degrees from l reaches about 1.41.
        const float ra = a.halfSize.x * std::fabs(Vec2::Dot(a.axisX, l)) + a.halfSize.y * std::fabs(Vec2::Dot(a.axisY, l));
        const float rb = b.halfSize.x * std::fabs(Vec2::Dot(b.axisX, l)) + b.halfSize.y * std::fabs(Vec2::Dot(b.axisY, l));
        if (std::fabs(Vec2::Dot(d, l)) > ra + rb) return false;
    }
    return true;
}

bool SegmentShape(Vec2 a, Vec2 b, float thickness, const ColliderShape& shape) {
    return SegmentAgainst(a, b, thickness, shape);
}

bool Shapes(const ColliderShape& a, const ColliderShape& b) {
    // Edges must be sorted out first, since the tests below take whatever is not a circle to be a
    // box.
    if (a.kind == ShapeKind::Edge) return EdgeAgainst(a, b);
    if (b.kind == ShapeKind::Edge) return EdgeAgainst(b, a);
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) return CircleCircle(a.center, a.radius, b.center, b.radius);
    if (a.kind == ShapeKind::Circle) return CircleBox(a.center, a.radius, b);
    if (b.kind == ShapeKind::Circle) return CircleBox(b.center, b.radius, a);
    return BoxBox(a, b);
}

bool ContainsPoint(const ColliderShape& shape, Vec2 p) {
    switch (shape.kind) {
        case ShapeKind::Circle: return (p - shape.center).LengthSquared() <= shape.radius * shape.radius;
        case ShapeKind::Box: return PointBoxDistanceSq(p, shape) <= 0;
        case ShapeKind::Edge: {
            const float r2 = shape.radius * shape.radius;
            const int n = shape.SegmentCount();
            for (int i = 0; i < n; ++i)
                if (PointSegmentDistanceSq(p, shape.points[i], shape.points[i + 1]) <= r2) return true;
            return false;
        }
    }
    return false;
}

}  // namespace lumen::ShapeOverlap
