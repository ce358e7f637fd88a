#pragma once
// The one sample format the mixer works in: interleaved stereo float at 48 kHz. Clips are
// made in it and outputs convert from it, so nothing resamples inside the mix.
#include <cmath>
#include <cstdint>

namespace lumen {

struct AudioFormat {
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    /// Seconds to whole frames (rounded; negative gives 0).
    static int64_t SecondsToFrames(double seconds) {
        return seconds <= 0 ? 0 : static_cast<int64_t>(std::llround(seconds * SampleRate));
    }
    static double FramesToSeconds(int64_t frames) { return static_cast<double>(frames) / SampleRate; }
};

}  // namespace lumen
