#pragma once
// Saved progress of one campaign level (member order is the saved order).
#include <vector>

namespace lumen {

struct LevelData {
    LevelData(int level, bool isLocked, bool isCompleted) : level(level), isLocked(isLocked), isCompleted(isCompleted) {}

    /// The level number (1-based); it is also the entry's key in the saved record.
    int level;
    bool isLocked;
    bool isCompleted;
    /// Restarts from the fail screen.
    int retry = 0;
};

/// The saved levels in insertion order, keyed by LevelData::level (see UserData::FindLevel).
using LevelMap = std::vector<LevelData>;

}  // namespace lumen
