#pragma once
// A polyline of points in the object's local space (plus `offset`). Only the line touches
// things: a shape inside a closed outline of edges does not touch it. A closed outline repeats
// its first point at the end. Fewer than two points make no line and touch nothing.
#include <vector>

#include "engine/physics/Collider.h"

namespace lumen {

class CircleCollider2D;

class EdgeCollider2D : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    /// Thickness around the line in local units (scaled by the larger scale axis); 0: a bare line.
    float edgeRadius = 0;

    ShapeKind kind() const override { return ShapeKind::Edge; }
    void ComputeShape(const Affine2& localToWorld, Vec2 lossyScale, ColliderShape& out) const override;

    /// Replaces the points with a closed ring of `segments` (at least 3) chords whose corners lie
    /// on the local circle of `radius` around `center`.
    void SetCircle(float radius, Vec2 center = {}, int segments = 64);
    /// Replaces the points with a closed ring on the world outline of `circle` as it is now,
    /// expressed in this object's local space (so the ring moves with this object afterwards).
    void SetFromCircle(const CircleCollider2D& circle, int segments = 64);
};

}  // namespace lumen
