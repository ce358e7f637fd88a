/*
 * Ties one EnemySpawner to a feedback sequence: starting the step starts the spawning, and the
 * spawner supplies the length.
 */
#include "game/arena/MySpawnerStep.h"

#include <algorithm>

#include "game/arena/EnemySpawner.h"

namespace lumen {

float MySpawnerStep::Duration() const {
    const EnemySpawner* s = Spawner.Get();
    return s ? std::max(0.0f, s->TotalDuration()) : 0.0f;
}

void MySpawnerStep::OnStart() {
    if (EnemySpawner* s = Spawner.Get()) s->StartSpawn();
}

}  // namespace lumen
