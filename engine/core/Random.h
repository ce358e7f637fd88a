#pragma once
// Deterministic pseudo-random generator (PCG32). Every random draw of a run comes from
// generators seeded from the run's seed, so a seed replays the same run.
#include <cfloat>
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
        if (!(max > min)) return min;
        const float t = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
        const float span = max - min;
        if (span <= FLT_MAX) return min + span * t;
        // Two huge ends of opposite sign: their distance only fits in a double.
        const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
        return static_cast<float>(v < max ? v : max);
    }
    /// Uniform int in [min, maxExclusive); min when the range is empty. Any two ints work:
    /// the span is taken in 64 bits, where INT_MIN..INT_MAX still fits.
    int RangeInt(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>(Next() % span));
    }

private:
    uint64_t state_ = 0, inc_ = 1;
};

}  // namespace lumen
