#pragma once
// A filled rectangle of `size` in the object's local space, turned and scaled with the object.
#include "engine/physics/Collider.h"

namespace lumen {

class BoxCollider2D : public Collider {
public:
    /// Local width and height, before the object's scale.
    Vec2 size{1, 1};

    ShapeKind kind() const override { return ShapeKind::Box; }
    void ComputeShape(const Affine2& localToWorld, Vec2 lossyScale, ColliderShape& out) const override;
};

}  // namespace lumen
