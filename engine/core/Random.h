#pragma once
// Deterministic pseudo-random generator (PCG32). Every random draw of a run comes from
// generators seeded from the run's seed, so a seed replays the same run.
#include <cstdint>

namespace lumen {

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed) {
        state_ = 0; inc_ = (seed << 1u) | 1u;
        Next(); state_ += seed; Next();
    }
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    /// Uniform float in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform float in [min, max] (inclusive of both ends, as authored ranges expect).
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * (static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f));
    }
    /// Uniform int in [min, maxExclusive); min when the range is empty.
    int RangeInt(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        uint32_t span = static_cast<uint32_t>(maxExclusive - min);
        return min + static_cast<int>(Next() % span);
    }

private:
    uint64_t state_ = 0, inc_ = 1;
};

}  // namespace lumen
