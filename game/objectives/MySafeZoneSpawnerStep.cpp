/*
 * Starts the safe-zone schedule with the step; without a spawner nothing happens.
 */
#include "game/objectives/MySafeZoneSpawnerStep.h"

#include "game/objectives/SafeZoneSpawner.h"

namespace lumen {

void MySafeZoneSpawnerStep::OnStart() {
    if (SafeZoneSpawner* s = Spawner.Get()) s->StartSpawn();
}

}  // namespace lumen
