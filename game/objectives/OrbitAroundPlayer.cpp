/*
 * Moves its object round the player on each update, looking the player up again when the kept
 * reference fails.
 */
#include "game/objectives/OrbitAroundPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lumen {

void OrbitAroundPlayer::Update() {
    const float dt = time().deltaTime;
    age += dt;
    GameObject* player = player_.Get();
    // An object that lost the Player tag is replaced by the first one that has it.
    if (!player || player->tag != "Player") {
        auto players = scene().FindWithTag("Player");
        player = players.empty() ? nullptr : players.front();
        player_ = player ? player->ref() : Ref<GameObject>();
    }
    if (!player || age >= lifetime) {
        scene().Destroy(gameObject());
        return;
    }
    angle += angularSpeed * dt;
    transform().SetPosition(player->transform().position() + Vec2::FromAngle(angle) * radius);
}

}  // namespace lumen
