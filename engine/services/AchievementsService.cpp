/*
 * Tracks achievement progress in memory and mirrors it to a key/value store as one short text per
 * identifier. LoadProgress needs an opened store and a loaded list first, because it looks up only
 * the listed identifiers. AddProgress changes memory alone; progress reaches the disk through Save
 * or ResetAll.
 */
#include "engine/services/AchievementsService.h"

#include <algorithm>
#include <charconv>

#include "engine/events/EventBus.h"

namespace lumen {
namespace {

// One pair per achievement: "<progress>,<0|1>".
std::string EncodeProgress(const Achievement& a) {
    return std::to_string(a.progress) + "," + (a.unlocked ? "1" : "0");
}

// Succeeds only for a whole non-negative int, a comma and a single 0 or 1: "12,0" gives 12 and
// false, while "12x,0" and "12,2" are refused. `progress` may be overwritten even on failure, so
// the outputs count only on true.
bool DecodeProgress(const std::string& text, int& progress, bool& unlocked) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + comma, progress);
    if (ec != std::errc() || p != text.data() + comma || progress < 0) return false;
    const std::string flag = text.substr(comma + 1);
    if (flag != "0" && flag != "1") return false;
    unlocked = flag == "1";
    return true;
}

}  // namespace

void AchievementsService::Open(const std::string& folder) { store_.Open(folder, "achievements.data"); }

void AchievementsService::LoadList(const std::vector<AchievementDefinition>& list) {
    std::vector<Achievement> next;
    for (const auto& def : list) {
        Achievement a{def};
        if (a.definition.target < 1) a.definition.target = 1;
        // Find still searches the old list here, so the new one is built aside and moved in last.
        if (const Achievement* old = Find(def.identifier)) {
            a.progress = old->progress;
            a.unlocked = old->unlocked;
        }
        next.push_back(std::move(a));
    }
    list_ = std::move(next);
}

void AchievementsService::LoadProgress() {
    if (!store_.IsOpen()) return;
    for (auto& a : list_) {
        int progress = 0;
        bool unlocked = false;
        if (DecodeProgress(store_.GetString(a.definition.identifier), progress, unlocked)) {
            a.progress = std::min(progress, a.definition.target);
            // With target 10, a saved "12,0" becomes progress 10 and unlocked. Unlocks found while
            // loading publish no event.
            a.unlocked = unlocked || progress >= a.definition.target;
        }
    }
}

void AchievementsService::AddProgress(const std::string& identifier, int amount) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const Achievement& a) { return a.definition.identifier == identifier; });
    if (it == list_.end() || it->unlocked || amount <= 0) return;
    it->progress = std::min(it->definition.target, it->progress + amount);
    if (it->progress < it->definition.target) return;
    // Set before publishing, so the event's copy already shows the achievement as unlocked.
    it->unlocked = true;
    if (bus_) bus_->Publish(AchievementUnlockedEvent{*it});
}

void AchievementsService::Save() {
    if (!store_.IsOpen()) return;
    for (const auto& a : list_) store_.SetString(a.definition.identifier, EncodeProgress(a));
    store_.WriteToDisk();
}

void AchievementsService::ResetAll() {
    for (auto& a : list_) {
        a.progress = 0;
        a.unlocked = false;
    }
    Save();
}

// Null for an unknown identifier; the pointer is valid only until LoadList replaces the list.
const Achievement* AchievementsService::Find(const std::string& identifier) const {
    for (const auto& a : list_)
        if (a.definition.identifier == identifier) return &a;
    return nullptr;
}

}  // namespace lumen
