/*
 * Connects a controller to spawn and destruction events: a spawned player becomes a camera target,
 * and finished spawners and waves add to counters in the shared level state.
 */
#include "game/play/LevelProgressListeners.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraController.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"
#include "game/player/Player.h"

namespace lumen {

void ListenToLevelProgress(Component& controller, const std::shared_ptr<LevelStates>& states) {
    Component* self = &controller;
    controller.Listen<PlayerSpawnEvent>([self](const PlayerSpawnEvent& e) {
        if (!e.player) return;
        if (auto* camera = self->scene().FindObjectOfType<CameraController>())
            camera->AddFollowTarget(e.player->gameObject(), 0.2f, 0.05f, 0.0f, {0, 0});
    });
    // Captures the caller's shared_ptr by reference: a copy taken while it is still null would
    // stay null and count nothing.
    controller.Listen<EnemySpawnerDestroyedEvent>([&states](const EnemySpawnerDestroyedEvent&) {
        if (states) states->spawnerPassed++;
    });
    controller.Listen<EnemyWaveDestroyedEvent>([&states](const EnemyWaveDestroyedEvent&) {
        if (states) states->wavePassed++;
    });
}

}  // namespace lumen
