#pragma once
// The authored achievement list, in display order, registered as an asset of this type under
// AchievementListPath (the project installer and MyAchievementRules read it from there).
#include <vector>

#include "engine/services/AchievementsService.h"

namespace lumen {

using AchievementList = std::vector<AchievementDefinition>;

inline constexpr const char* AchievementListPath = "Achievements/AchievementList";

}  // namespace lumen
