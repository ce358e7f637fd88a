#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace lumen {

/// Shuffling with the one generator the whole app shares; seeded once at start-up from the
/// run's seed so a seed replays the same survival chains.
class ListExtensions {
public:
    static void Seed(uint64_t seed) { Generator().Seed(seed); }

    /// Fisher–Yates: every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const size_t k = static_cast<size_t>(Generator().RangeInt(0, static_cast<int>(n)));
            n--;
            std::swap(list[k], list[n]);
        }
    }

    static Random& Generator() {
        static Random generator;
        return generator;
    }
};

}  // namespace lumen
