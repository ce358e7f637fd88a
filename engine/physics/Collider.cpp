/*
 * Ties a collider's enabled state to its registration in the scene's PhysicsWorld, and answers
 * shape and body questions from current state.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOverlap.h"

namespace lumen {

Collider::~Collider() {
    // Silent drops the remaining contacts without callbacks, since this object is already being
    // destroyed.
    if (world_) world_->Internal_Remove(*this, PhysicsWorld::Leave::Silent);
}

void Collider::OnEnable() {
    // Requested for its side effect: the system must exist for the world to be stepped.
    engine().Service<PhysicsSystem>();
    scene().Service<PhysicsWorld>().Internal_Add(*this);
}

void Collider::OnDisable() {
    // Teardown keeps exits from components already marked destroyed; a plain disable still reaches
    // them.
    if (world_) world_->Internal_Remove(*this, IsDestroyed() ? PhysicsWorld::Leave::Teardown : PhysicsWorld::Leave::Notify);
}

ColliderShape Collider::WorldShape() const {
    ColliderShape shape;
    ComputeShape(transform().LocalToWorld(), transform().lossyScale(), shape);
    return shape;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const { return ShapeOverlap::ContainsPoint(WorldShape(), worldPoint); }

Rigidbody2D* Collider::attachedRigidbody() const {
    if (world_) return world_->BodyOf(*this);
    // Without a world there is no body registry, so the parents are searched directly, nearest
    // first.
    for (Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider::CompareTag(std::string_view tag) const { return gameObject().tag == tag; }

}  // namespace lumen
