#pragma once
// Everything the game remembers between runs, and its JSON text.
//
// The JSON text is compact, members in declaration order; `levels` is an object keyed by the
// decimal level numbers in insertion order. Reading starts from a fresh record and fills it
// member by member, so members missing from the text keep their fresh values and unknown
// members are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/LevelData.h"
#include "game/core/SettingData.h"
#include "game/core/Statistics.h"

namespace lumen {

class UserData {
public:
    /// A fresh record whose levels are 1..GameGlobalState::LEVELS_COUNT()+1 (only level 1 open).
    UserData();
    /// A fresh record with levels 1..levelsCount+1.
    explicit UserData(int levelsCount);

    /// The user has not moved yet; guides are shown while set.
    bool beginner = true;
    /// The furthest level reached.
    int currentLevelPlaying = 1;
    int64_t uscore = 0;
    /// Longest survival run, milliseconds.
    int64_t survivalBestRecord = 0;
    bool unlockSurvival = false;
    SettingData setting;
    LevelMap levels;
    std::vector<std::string> unlockedSkins;
    /// Code of the selected player style; "" means none yet.
    std::string selectedSkin;
    Statistics statistics;

    /// The entry for `level`, or null; the pointer is valid until `levels` changes.
    LevelData* FindLevel(int level);
    const LevelData* FindLevel(int level) const;
    /// Replaces the entry with entry.level, or appends it; returns the stored entry.
    LevelData& SetLevel(const LevelData& entry);

    /// The compact JSON text of the record.
    std::string ToJson() const;
    /// "UserData: " followed by the JSON text (a debugging aid).
    std::string ToString() const;

    /// Reads a record from JSON text, starting from a fresh UserData(). Returns nullopt, with a
    /// reason in `error`, when the text is not JSON, not an object, or a known member has the
    /// wrong type or an out-of-range number.
    static std::optional<UserData> FromJson(const std::string& text, std::string* error = nullptr);
};

}  // namespace lumen
