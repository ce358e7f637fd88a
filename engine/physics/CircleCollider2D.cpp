/*
 * Turns a circle collider into a world-space shape: the centre goes through the full matrix, the
 * radius through a single factor, so uneven scale still gives a circle.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace lumen {

void CircleCollider2D::ComputeShape(const Affine2& m, Vec2 lossyScale, ColliderShape& out) const {
    out.kind = ShapeKind::Circle;
    out.center = m.Apply(offset);
    // Absolute values cover mirrored objects: radius 0.5 at scale (-3, 2) gives 1.5.
    out.radius = std::fabs(radius) * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    out.points.clear();
    out.bounds = {out.center.x - out.radius, out.center.y - out.radius, 2 * out.radius, 2 * out.radius};
}

float CircleCollider2D::WorldRadius() const {
    const Vec2 s = transform().lossyScale();
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace lumen
