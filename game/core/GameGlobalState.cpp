/*
 * Returns the shared static fields to their declared initial values; emptying levels also makes
 * LEVELS_COUNT() 0.
 */
#include "game/core/GameGlobalState.h"

namespace lumen {

void GameGlobalState::Reset() {
    BuildType = GameBuildMode::RELEASE;
    mainColors.reset();
    LastSceneGroup = SceneGroup::NONE;
    PlayLevelIndex = 0;
    Retrying = false;
    showFps = false;
    analyticsReady = false;
    levels.clear();
}

}  // namespace lumen
