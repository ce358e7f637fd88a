#pragma once
// Clips and measurements shared by the audio tests. A constant clip makes the output equal
// the gain applied to it; an index clip makes it tell which frame is playing.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace lumen::audiotest {

constexpr float IndexScale = 1e-5f;

inline AudioClipPtr Constant(float value, int frames, std::string name = "constant") {
    return AudioClip::FromMono(std::move(name), std::vector<float>(static_cast<size_t>(frames), value));
}

/// Frame i holds i * IndexScale.
inline AudioClipPtr Index(int frames, std::string name = "index") {
    std::vector<float> mono(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) mono[static_cast<size_t>(i)] = static_cast<float>(i) * IndexScale;
    return AudioClip::FromMono(std::move(name), mono);
}

/// A sine of whole periods, so it loops without a seam.
inline AudioClipPtr Sine(double hz, int frames, float amplitude = 0.5f, std::string name = "sine") {
    std::vector<float> mono(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        mono[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * i / AudioFormat::SampleRate));
    return AudioClip::FromMono(std::move(name), mono);
}

/// Renders `frames` frames and returns them interleaved.
inline std::vector<float> RenderFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

/// Left channel of one frame of the next render.
inline float NextLeft(AudioMixer& mixer) { return RenderFrames(mixer, 1)[0]; }

inline double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

/// Largest step between neighbouring frames of one channel.
inline float MaxStep(const std::vector<float>& interleaved) {
    float step = 0;
    for (size_t i = 2; i < interleaved.size(); ++i) step = std::max(step, std::fabs(interleaved[i] - interleaved[i - 2]));
    return step;
}

inline bool AllZero(const std::vector<float>& samples) {
    for (float s : samples)
        if (s != 0.0f) return false;
    return true;
}

}  // namespace lumen::audiotest
