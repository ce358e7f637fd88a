/*
 * Starts the spawner's schedules with the step; without a spawner nothing happens.
 */
#include "game/objectives/MyPowerupSpawnerStep.h"

#include "game/objectives/PowerupSpawner.h"

namespace lumen {

void MyPowerupSpawnerStep::OnStart() {
    if (PowerupSpawner* s = Spawner.Get()) s->StartSpawn();
}

}  // namespace lumen
