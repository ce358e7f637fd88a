#pragma once
// Boots the whole game headless on the shipped content with a fresh data folder and loads a
// campaign level, as `lumen --headless --level N` does.
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"
#include "scenario/AppScenario.h"

namespace lumen {

class LevelScenario : public AppScenario {
protected:
    /// Boots and loads level `n`; `seed` fixes every random draw.
    void Play(int n, uint64_t seed = 5) {
        Boot(seed, n);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Level"));
    }

    LevelStates& states() { return *scene().container().ResolveShared<LevelStates>(); }
    void Publish(GameEventType type) { engine().bus().Publish(MyGameEvent(type)); }
};

}  // namespace lumen
