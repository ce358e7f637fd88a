/*
 * Finds the player by tag and decides whether it can be chased; ZigzagFollowPlayer chains the
 * three calls when it aims a dash.
 */
#include "game/arena/PlayerLookup.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace lumen {

GameObject* PlayerLookup::Find(Scene& scene) {
    return scene.FindFirstWithTag("Player");
}

Collider* PlayerLookup::ColliderOf(GameObject& player) {
    if (auto* c = player.GetComponent<Collider>()) return c;
    return player.GetComponentInChildren<Collider>();
}

bool PlayerLookup::IsTargetable(const Collider* collider) {
    // Null is accepted and yields false, so ColliderOf's result can be passed straight in.
    return collider && !collider->IsDestroyed() && collider->isActiveAndEnabled();
}

}  // namespace lumen
