#pragma once
// A filled circle. Its world radius is `radius` times the larger axis of the lossy scale.
#include "engine/physics/Collider.h"

namespace lumen {

class CircleCollider2D : public Collider {
public:
    /// Local radius, before the object's scale.
    float radius = 0.5f;

    ShapeKind kind() const override { return ShapeKind::Circle; }
    void ComputeShape(const Affine2& localToWorld, Vec2 lossyScale, ColliderShape& out) const override;
    /// Radius in world units, from the transform as it is now.
    float WorldRadius() const;
};

}  // namespace lumen
