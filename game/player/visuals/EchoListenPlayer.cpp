/*
 * Ties its object's life to the player's: either event destroys the whole object, not just this
 * component.
 */
#include "game/player/visuals/EchoListenPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameEvents.h"

namespace lumen {

void EchoListenPlayer::Awake() {
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { scene().Destroy(gameObject()); });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { scene().Destroy(gameObject()); });
}

}  // namespace lumen
