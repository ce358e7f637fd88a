/*
 * Starts the level's waves and reports their duration, never below zero; an absent target counts
 * as zero and starts nothing.
 */
#include "game/arena/MyLevelWavesSpawnerStep.h"

#include <algorithm>

#include "game/arena/LevelWavesSpanwer.h"

namespace lumen {

float MyLevelWavesSpawnerStep::Duration() const {
    const LevelWavesSpanwer* t = Target.Get();
    return t ? std::max(0.0f, t->TotalDuration()) : 0.0f;
}

void MyLevelWavesSpawnerStep::OnStart() {
    if (LevelWavesSpanwer* t = Target.Get()) t->StartSpawn();
}

}  // namespace lumen
