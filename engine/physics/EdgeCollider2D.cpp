/*
 * Builds the world-space polyline of an edge collider and generates ring outlines. ComputeShape
 * adds offset to each point before the matrix, so the ring setters must leave points in that same
 * offset-free local space.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"

namespace lumen {

void EdgeCollider2D::ComputeShape(const Affine2& m, Vec2 lossyScale, ColliderShape& out) const {
    out.kind = ShapeKind::Edge;
    out.radius = std::fabs(edgeRadius) * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    out.points.resize(points.size());
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = m.Apply(points[i] + offset);
        out.points[i] = p;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Without points the limits are still infinite, so the bounds shrink to the transformed
    // offset, which keeps them finite.
    if (points.empty()) {
        const Vec2 c = m.Apply(offset);
        minX = maxX = c.x;
        minY = maxY = c.y;
    }
    out.center = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    const float r = out.radius;
    out.bounds = {minX - r, minY - r, maxX - minX + 2 * r, maxY - minY + 2 * r};
}

void EdgeCollider2D::SetCircle(float radius, Vec2 center, int segments) {
    segments = std::max(segments, 3);
    points.resize(segments + 1);
    // Four segments give corners at 0, 90, 180 and 270 degrees; the fifth point repeats the first
    // exactly, closing the ring.
    for (int i = 0; i < segments; ++i) points[i] = center + Vec2::FromAngle(360.0f * i / segments) * radius;
    points[segments] = points[0];
}

void EdgeCollider2D::SetFromCircle(const CircleCollider2D& circle, int segments) {
    const ColliderShape ring = circle.WorldShape();
    const Affine2 toLocal = transform().LocalToWorld().Inverse();
    SetCircle(ring.radius, ring.center, segments);
    // The ring was built in world coordinates. Subtracting offset cancels the one ComputeShape
    // adds, which would otherwise shift the outline.
    for (Vec2& p : points) p = toLocal.Apply(p) - offset;
}

}  // namespace lumen
