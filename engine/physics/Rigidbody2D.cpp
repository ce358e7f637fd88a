/*
 * Ties a body's membership in its scene's physics world to the component being enabled, and moves
 * it when Internal_Integrate is called. Position and rotation are read from and written to the
 * transform, so no second copy can drift from it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace lumen {

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Internal_RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    engine().Service<PhysicsSystem>();
    scene().Service<PhysicsWorld>().Internal_AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Internal_RemoveBody(*this);
}

Vec2 Rigidbody2D::position() const { return transform().position(); }
float Rigidbody2D::rotation() const { return transform().rotation(); }
void Rigidbody2D::MovePosition(Vec2 worldPosition) { transform().SetPosition(worldPosition); }
void Rigidbody2D::MoveRotation(float worldDegrees) { transform().SetRotation(worldDegrees); }

void Rigidbody2D::Internal_Integrate(float dt) {
    if (!simulated || bodyType == RigidbodyType2D::Static) return;
    // A zero velocity skips the transform write altogether. Otherwise a velocity of (3, 0) over a
    // dt of 0.02 moves the body by 0.06.
    if (velocity.x != 0 || velocity.y != 0) transform().SetPosition(transform().position() + velocity * dt);
    if (angularVelocity != 0) transform().SetRotation(transform().rotation() + angularVelocity * dt);
}

}  // namespace lumen
