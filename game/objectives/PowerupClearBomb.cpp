/*
 * Tags its object as a player weapon and runs its explosion callbacks once.
 */
#include "game/objectives/PowerupClearBomb.h"

#include "engine/core/GameObject.h"

namespace lumen {

void PowerupClearBomb::Awake() {
    gameObject().tag = "Player Weapon";
    gameObject().name = "GO_Player_Clear_Bomb";
}

void PowerupClearBomb::Explode() {
    if (isExploded) return;
    // Set first, so a nested call returns.
    isExploded = true;
    for (const auto& fn : std::vector(OnExplode))
        if (fn) fn();
}

}  // namespace lumen
