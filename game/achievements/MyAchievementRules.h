#pragma once
// Turns gameplay's achievement events into progress in the achievements service, applies the
// side effects of unlocks, and saves the service's progress on the named event "Save".
//
// On creation it loads the authored list into the service, then the saved progress. The
// service comes from the container (AchievementsService bound in the project or scene
// container); the list from `achievementList`, else the asset "Achievements/AchievementList".
// Without a service every event is only answered with "Save".
#include <memory>

#include "engine/core/Component.h"
#include "engine/services/AchievementsService.h"
#include "game/achievements/AchievementList.h"
#include "game/core/GameEvents.h"

namespace lumen {

class MyAchievementRules : public Component {
public:
    std::shared_ptr<AchievementList> achievementList;
    AchievementsService* service = nullptr;

    /// Adds progress for one event (rules below), then publishes "Save".
    void OnAchievementEvent(const MyAchievementEvent& e);
    /// Logs the unlock and applies its side effect on the saved record.
    void OnAchievementUnlocked(const AchievementUnlockedEvent& e);

    void Inject(Container& container) override;
    void Awake() override;

private:
    void Add(AchievementConstants name, int amount);
};

}  // namespace lumen
