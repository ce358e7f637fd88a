#pragma once
// Achievement bookkeeping: the list, progress towards each target, unlocked state and points,
// kept in its own save file ("achievements.data" in the data folder). Unlocks are announced
// on the event bus with AchievementUnlockedEvent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/SaveStore.h"

namespace lumen {

class EventBus;

struct AchievementDefinition {
    std::string identifier;
    std::string title;
    std::string description;
    int points = 0;
    int target = 1;             ///< progress needed to unlock
    std::string unlockedImage;  ///< sprite name
    std::string unlockSound;    ///< clip name, "" = none
};

struct Achievement {
    AchievementDefinition definition;
    int progress = 0;
    bool unlocked = false;
};

struct AchievementUnlockedEvent {
    Achievement achievement;
};

class AchievementsService {
public:
    explicit AchievementsService(EventBus* bus = nullptr) : bus_(bus) {}
    void SetBus(EventBus* bus) { bus_ = bus; }

    /// Opens the save file in `folder`; progress is read by LoadProgress.
    void Open(const std::string& folder);
    /// Replaces the list (progress of identifiers still listed is kept).
    void LoadList(const std::vector<AchievementDefinition>& list);
    /// Reads saved progress and unlocked flags for the listed achievements.
    void LoadProgress();
    /// Adds `amount` to an achievement's progress; reaching the target unlocks it once and
    /// publishes AchievementUnlockedEvent. Unknown identifiers and unlocked ones are ignored.
    void AddProgress(const std::string& identifier, int amount);
    /// Writes progress to the save file.
    void Save();
    /// Called after every successful write of the save file (see SaveStore::SetOnWritten).
    void SetOnWritten(std::function<void()> callback) { store_.SetOnWritten(std::move(callback)); }
    /// Clears every progress and unlocked flag (and saves).
    void ResetAll();

    const std::vector<Achievement>& List() const { return list_; }
    const Achievement* Find(const std::string& identifier) const;
    bool Loaded() const { return !list_.empty(); }

private:
    EventBus* bus_;
    SaveStore store_;
    std::vector<Achievement> list_;
};

}  // namespace lumen
