/*
 * Drives the physics worlds from two engine hooks, one for the step and one for flushing destroyed
 * objects, and keeps the layer matrix as one bit mask per layer. Worlds read the masks while
 * building their boxes.
 */
#include "engine/physics/PhysicsSystem.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace lumen {

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    masks_.fill(~0u);
    stepHook_ = engine_.AddHook(StepPhase::Physics, [this] { Step(); });
    // Last of the end-of-step hooks, so destroys made by the others are seen too.
    flushHook_ = engine_.AddHook(StepPhase::EndOfStep, [this] { FlushDestroyed(); }, std::numeric_limits<int>::max());
}

PhysicsSystem::~PhysicsSystem() {
    // Both hooks capture this, so they must not outlive the system.
    engine_.RemoveHook(stepHook_);
    engine_.RemoveHook(flushHook_);
}

void PhysicsSystem::Step() {
    const float dt = engine_.time().deltaTime;
    // FindService may return null: a scene without a world is skipped.
    if (auto* w = engine_.scenes().PersistentScene().FindService<PhysicsWorld>()) w->Step(dt);
    if (Scene* active = engine_.scenes().ActiveScene())
        if (auto* w = active->FindService<PhysicsWorld>()) w->Step(dt);
}

void PhysicsSystem::FlushDestroyed() {
    if (auto* w = engine_.scenes().PersistentScene().FindService<PhysicsWorld>()) w->FlushDestroyed();
    if (Scene* active = engine_.scenes().ActiveScene())
        if (auto* w = active->FindService<PhysicsWorld>()) w->FlushDestroyed();
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const int a = LayerIndex(layerA), b = LayerIndex(layerB);
    if (ignore) {
        // Both rows change together to keep the matrix symmetric, which the grid relies on when it
        // tests one side only. Ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return (masks_[LayerIndex(layerA)] & (1u << LayerIndex(layerB))) == 0;
}

}  // namespace lumen
