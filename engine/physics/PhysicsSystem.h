#pragma once
// Engine service (engine.Service<PhysicsSystem>(), created by the first enabled collider) that
// steps the persistent scene's PhysicsWorld and then the active scene's in the physics phase,
// and sends the exits of destroyed colliders just before the end-of-step destroy queue.
// It also holds the project's layer matrix: which object layers may touch.
#include <array>
#include <cstdint>

#include "engine/core/Engine.h"

namespace lumen {

class PhysicsSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// One physics step of both scenes' worlds over the step's game time.
    void Step();
    void FlushDestroyed();

    /// Layers are GameObject::layer, 0–31 (others count as layer 0). Colliders on two layers
    /// that ignore each other never touch; takes effect at the next step, in every scene.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Bit set of the layers that `layer` may touch.
    uint32_t CollisionMask(int layer) const { return masks_[LayerIndex(layer)]; }
    static int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

private:
    Engine& engine_;
    HookId stepHook_ = 0;
    HookId flushHook_ = 0;
    std::array<uint32_t, 32> masks_;
};

}  // namespace lumen
