/*
 * Spawns its pickup when the step starts; without a spawner nothing happens.
 */
#include "game/objectives/MyPowerupSpawnStep.h"

#include "game/objectives/PowerupSpawner.h"

namespace lumen {

void MyPowerupSpawnStep::OnStart() {
    if (PowerupSpawner* s = Spawner.Get()) s->Spawn(Powerup);
}

}  // namespace lumen
