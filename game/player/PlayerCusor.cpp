/*
 * Adds the stored input to the local position every frame, so it drifts on until an event with
 * zero input arrives.
 */
#include "game/player/PlayerCusor.h"

#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"

namespace lumen {

void PlayerCusor::Awake() {
    Listen<PlayerMoveEvent>([this](const PlayerMoveEvent& e) { input = e.input; });
}

void PlayerCusor::Update() { transform().localPosition += input; }

}  // namespace lumen
