#pragma once
// A 2D rigid body. Colliders on its object and on its children belong to it: they never touch
// each other, and their trigger callbacks also go to this object's components. There is no
// solver: positions are set by game code; a non-zero velocity moves the body each physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    /// Two colliders whose bodies are both Static never touch.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Off: the body's colliders take no part in physics (their contacts end).
    bool simulated = true;
    /// World units per second of game time, applied in each physics step (not to Static bodies).
    Vec2 velocity;
    /// Degrees per second of game time, counter-clockwise (not for Static bodies).
    float angularVelocity = 0;

    Vec2 position() const;
    float rotation() const;
    /// Puts the body at a world position now (no sweep: contacts update at the next step).
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float worldDegrees);

    // ---- engine internals ------------------------------------------------------------------
    PhysicsWorld* Internal_World() const { return world_; }
    void Internal_SetWorld(PhysicsWorld* world) { world_ = world; }
    /// Applies velocity and angular velocity over `dt` seconds.
    void Internal_Integrate(float dt);

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace lumen
