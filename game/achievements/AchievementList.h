#pragma once
// The authored achievement list, registered as the asset "Achievements/AchievementList".
#include <vector>

#include "engine/services/AchievementsService.h"

namespace lumen {

struct AchievementList {
    static constexpr const char* ResourcePath = "Achievements/AchievementList";

    std::vector<AchievementDefinition> achievements;  ///< in display order
};

}  // namespace lumen
