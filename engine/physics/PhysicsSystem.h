#pragma once
// Engine service (engine.Service<PhysicsSystem>(), created by the first enabled collider) that
// steps the persistent scene's PhysicsWorld and then the active scene's in the physics phase,
// and sends the exits of destroyed colliders just before the end-of-step destroy queue.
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

private:
    Engine& engine_;
    HookId stepHook_ = 0;
    HookId flushHook_ = 0;
};

}  // namespace lumen
