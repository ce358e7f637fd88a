/*
 * Tags its object as a player weapon and runs its explosion callbacks once.
 */
#include "game/objectives/PowerupBomb.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace lumen {

void PowerupBomb::Awake() {
    gameObject().tag = "Player Weapon";
    gameObject().name = "GO_Player_Mini_Bomb";
    if (auto* ps = gameObject().GetComponentInChildren<ParticleSystem>(true)) ps->main.startColor = primaryColor;
}

void PowerupBomb::Explode() {
    if (isExploded) return;
    // Set before the callbacks run, so one that calls Explode again returns at once.
    isExploded = true;
    for (const auto& fn : std::vector(OnExplode))
        if (fn) fn();
}

}  // namespace lumen
