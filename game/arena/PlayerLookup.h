#pragma once
#include "engine/core/Ref.h"

namespace lumen {

class Scene;
class GameObject;
class Collider;

/// How enemies find the player: the object tagged "Player". A dead or hidden player has its
/// collider disabled, and then counts as not there.
class PlayerLookup {
public:
    /// The first active object tagged "Player", or nullptr. Searches the scene: call it on
    /// events and launches, not every frame.
    static GameObject* Find(Scene& scene);
    /// The collider of the player's object (or of a child), or nullptr.
    static Collider* ColliderOf(GameObject& player);
    /// Whether `collider` belongs to a player that can be chased now.
    static bool IsTargetable(const Collider* collider);
};

}  // namespace lumen
