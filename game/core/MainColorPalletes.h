#pragma once
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/MainPallete.h"

namespace lumen {

struct MainColorPalletes {
    std::vector<MainPallete> palletes;

    /// An entry drawn uniformly from `rng`; nothing when the list is empty.
    std::optional<MainPallete> RandomPallete(Random& rng) const {
        if (palletes.empty()) return std::nullopt;
        return palletes[static_cast<size_t>(rng.RangeInt(0, static_cast<int>(palletes.size())))];
    }
};

}  // namespace lumen
