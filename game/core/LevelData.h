#pragma once
// Saved progress of one campaign level (member order is the saved order).
#include <cstdint>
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
    /// The largest bonus a win of this level has paid (0: never won). Saved only once set, so a
    /// record written before it existed reads the same.
    int64_t bestScore = 0;
};

/// The saved levels in insertion order, keyed by LevelData::level (see UserData::FindLevel).
using LevelMap = std::vector<LevelData>;

}  // namespace lumen
