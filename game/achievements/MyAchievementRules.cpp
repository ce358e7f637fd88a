/*
 * Turns gameplay events into achievement progress and reacts to unlock events. Awake settles on a
 * service, loads definitions and progress into it, and only then subscribes. Each
 * MyAchievementEvent is mapped to identifiers, passed to the service by name through Add, and
 * followed by the named event that the listener here answers by saving.
 */
#include "game/achievements/MyAchievementRules.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "game/core/GameSaver.h"

namespace lumen {

void MyAchievementRules::Inject(Container& container) {
    // A service assigned beforehand is kept. If this leaves the pointer null, Awake tries the
    // project container.
    if (!service) service = container.Resolve<AchievementsService>();
}

void MyAchievementRules::Awake() {
    if (!service) service = engine().projectContainer().Resolve<AchievementsService>();
    if (!achievementList) achievementList = engine().resources().GetAsset<AchievementList>(AchievementListPath);
    if (service) {
        if (achievementList) service->LoadList(*achievementList);
        else Log::Warning("MyAchievementRules: no achievement list");
        service->LoadProgress();
    } else {
        Log::Warning("MyAchievementRules: no achievements service");
    }
    Listen<MyAchievementEvent>([this](const MyAchievementEvent& e) { OnAchievementEvent(e); });
    Listen<AchievementUnlockedEvent>([this](const AchievementUnlockedEvent& e) { OnAchievementUnlocked(e); });
    // Whoever publishes this name triggers the save, not just OnAchievementEvent.
    ListenNamed("Save", [this](const std::string&) {
        if (service) service->Save();
    });
}

void MyAchievementRules::Add(AchievementConstants name, int amount) {
    if (service) service->AddProgress(ToString(name), amount);
}

void MyAchievementRules::OnAchievementEvent(const MyAchievementEvent& e) {
    using A = AchievementConstants;
    const int amount = e.EventValue;
    switch (e.EventName) {
        case A::NONE:
        case A::PLAYER_DEAD:
        case A::PLAYER_KILL_ENEMY:
        case A::COMPLETE_BOUNTY_COLLECTOR:
        case A::COMPLETE_TOKEN_COLLECTOR:
        case A::DISTANCE_MOVE:
        case A::FIRST_MOVE:
            Add(e.EventName, amount);
            break;
        // One event feeds three counters: an amount of 1 adds 1 to each of them, and nothing is
        // added under COMPLETE_LEVEL itself.
        case A::COMPLETE_LEVEL:
            Add(A::UNLOCK_SURVIVAL_MODE, amount);
            Add(A::COMPLETE_10_LEVELS, amount);
            Add(A::COMPLETE_50_LEVELS, amount);
            break;
        case A::PLAY_SURVIVAL_MODE:
            Add(A::PLAY_SURVIVAL_MODE_10_TIME, amount);
            Add(A::PLAY_SURVIVAL_MODE_20_TIME, amount);
            Add(A::PLAY_SURVIVAL_MODE_50_TIME, amount);
            break;
        default:
            break;
    }
    // The default branch arrives here too, so an event without a rule still causes a save.
    bus().PublishNamed("Save");
}

void MyAchievementRules::OnAchievementUnlocked(const AchievementUnlockedEvent& e) {
    const std::string& id = e.achievement.definition.identifier;
    Log::Warning("Unlocked achievement: " + id);
    // Identifiers other than these two have no side effect beyond the log entry.
    if (id == "UNLOCK_SURVIVAL_MODE") GameSaver::UnlockSurvival();
    else if (id == "FIRST_MOVE") GameSaver::CompleteBeginner();
}

}  // namespace lumen
