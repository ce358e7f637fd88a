#pragma once
#include <memory>
#include <vector>

#include "game/core/LevelDataModel.h"

namespace lumen {

/// The three level pools a survival run chains from.
struct SurvivalLevels {
    std::vector<std::shared_ptr<LevelDataModel>> easy;
    std::vector<std::shared_ptr<LevelDataModel>> medium;
    std::vector<std::shared_ptr<LevelDataModel>> hard;
};

}  // namespace lumen
