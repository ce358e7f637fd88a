#pragma once
#include <memory>
#include <vector>

#include "game/core/LevelDataModel.h"

namespace lumen {

/// The campaign in play order; a level's number is its 1-based position here.
struct GameLevels {
    std::vector<std::shared_ptr<LevelDataModel>> levels;
};

}  // namespace lumen
