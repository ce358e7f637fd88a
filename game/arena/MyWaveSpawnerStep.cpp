/*
 * Lets a feedback sequence start a WaveSpawner. Since that class reports a TotalDuration() of 0,
 * the step adds no length for the wave's real run.
 */
#include "game/arena/MyWaveSpawnerStep.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/arena/WaveSpawner.h"

namespace lumen {

float MyWaveSpawnerStep::Duration() const {
    const WaveSpawner* w = Wave.Get();
    return w ? std::max(0.0f, w->TotalDuration()) : 0.0f;
}

void MyWaveSpawnerStep::OnStart() {
    WaveSpawner* w = Wave.Get();
    if (!w) {
        Log::Error("Wave is null");
        return;
    }
    w->StartSpawn();
}

}  // namespace lumen
