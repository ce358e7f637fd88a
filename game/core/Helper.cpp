/*
 * Finds a level's campaign number by comparing asset names, so a separate object with the same
 * name still matches.
 */
#include "game/core/Helper.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/core/GameGlobalState.h"

namespace lumen {

int Helper::detectLevelIndex(const std::shared_ptr<LevelDataModel>& levelDataModel) {
    return detectLevelIndex(levelDataModel.get());
}

int Helper::detectLevelIndex(const LevelDataModel* levelDataModel) {
    if (!levelDataModel) return -1;
    try {
        const auto& levels = GameGlobalState::levels;
        // Null entries are skipped but still count as positions: a match at index 2 returns 3,
        // even if index 1 is null.
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] && levels[i]->name == levelDataModel->name) return static_cast<int>(i) + 1;
        return 0;
    } catch (const std::exception&) {
        Log::Warning("Cant find in levels list " + levelDataModel->name);
        return -1;
    }
}

}  // namespace lumen
