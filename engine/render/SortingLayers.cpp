/*
 * Turns layer names into back-to-front indices by searching a list set at construction.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace lumen {

SortingLayers::SortingLayers()
    : SortingLayers({"Background", "Default", "Arena", "Safe Zone", "PowerUp", "Enemy", "Player", "Effect", "Light",
                     "UI", "Scene Transition"}) {}

SortingLayers::SortingLayers(std::vector<std::string> backToFront) : names_(std::move(backToFront)) {
    // Adding it in front moves the others up by one: {"A", "B"} puts "A" at 1.
    if (!Contains("Default")) names_.insert(names_.begin(), "Default");
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        // Remembered even though the method is const, so simultaneous lookups of unknown names
        // would need a lock.
        warned_.emplace_back(name);
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\", using \"Default\"");
    }
    // Ends after one more call, because the constructor makes sure "Default" is listed.
    return IndexOf("Default");
}

bool SortingLayers::Contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

const std::string& SortingLayers::NameOf(int index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(names_.size()) ? names_[index] : none;
}

}  // namespace lumen
