#pragma once
// Base of the 2D colliders. While enabled on an active object a collider takes part in its
// scene's PhysicsWorld: each physics step finds the colliders that touch it and sends
// OnTriggerEnter / OnTriggerExit (see PhysicsWorld.h for who receives them and when).
// Disabling or destroying a collider sends the exits of its current contacts at that point.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace lumen {

class PhysicsWorld;
class Rigidbody2D;

class Collider : public Component {
public:
    ~Collider() override;

    /// Triggers report contacts; a contact needs at least one trigger of the two.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    Vec2 offset;

    virtual ShapeKind kind() const = 0;
    /// Fills `out` with the shape in world space for the object matrix `localToWorld` and its
    /// lossy scale. `out.points` keeps its capacity between calls.
    virtual void ComputeShape(const Affine2& localToWorld, Vec2 lossyScale, ColliderShape& out) const = 0;

    /// The shape in world space from the transform as it is now.
    ColliderShape WorldShape() const;
    /// World-space axis-aligned bounds from the transform as it is now.
    Rect bounds() const { return WorldShape().bounds; }
    /// Whether the world point lies in (or on) this collider's shape, now.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// The nearest enabled Rigidbody2D on this object or one of its parents, or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    bool CompareTag(std::string_view tag) const;
    /// Whether this collider is registered with a world (enabled on an active object).
    bool InWorld() const { return world_ != nullptr; }

    // ---- engine internals ------------------------------------------------------------------
    PhysicsWorld* Internal_World() const { return world_; }
    void Internal_SetWorld(PhysicsWorld* world, size_t index) { world_ = world; worldIndex_ = index; }
    size_t Internal_WorldIndex() const { return worldIndex_; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
};

}  // namespace lumen
