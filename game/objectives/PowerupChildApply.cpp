/*
 * Tags its object as a player weapon and runs its explosion callbacks once.
 */
#include "game/objectives/PowerupChildApply.h"

#include "engine/core/GameObject.h"

namespace lumen {

void PowerupChildApply::Awake() {
    gameObject().tag = "Player Weapon";
    gameObject().name = "Powerup Child Apply";
}

void PowerupChildApply::Explode() {
    if (isExploded) return;
    isExploded = true;
    // A copy, so callbacks may change OnExplode.
    for (const auto& fn : std::vector(OnExplode))
        if (fn) fn();
}

}  // namespace lumen
