#pragma once
// A stereo scratch buffer the built-in clips are synthesized into. A looping buffer wraps
// whatever rings past its end back to its start, so a music loop is seamless by
// construction; a one-shot buffer cuts it off. Deterministic: no clock, no global state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lumen {

/// One note of harmonic partials with an attack / exponential decay / release envelope.
struct SynthTone {
    double frequency = 440;      ///< Hz of the first harmonic
    int64_t start = 0;           ///< frames
    int64_t length = 0;          ///< frames, release included
    float amplitude = 0.2f;
    float attack = 0.005f;       ///< seconds of linear rise from 0
    float release = 0.05f;       ///< seconds of linear fall to 0 at the end
    float decay = 0;             ///< exponential decay rate, 1/s (0 = sustain)
    float pan = 0;               ///< -1 left .. 1 right
    std::array<float, 4> harmonics{1, 0, 0, 0};  ///< amplitudes of harmonics 1..4
    float detune = 0;            ///< a second fundamental this much higher (ratio - 1), half as loud
};

class SynthBuffer {
public:
    SynthBuffer(int64_t frames, bool looping);

    int64_t Frames() const { return frames_; }
    void AddTone(const SynthTone& tone);
    /// A sine whose frequency glides exponentially from `fromHz` to `toHz` over `length`.
    void AddSweep(int64_t start, int64_t length, double fromHz, double toHz, float amplitude, float attack,
                  float decay, float pan = 0);
    /// Low-passed white noise (one-pole, cutoff gliding from `fromHz` to `toHz`).
    void AddNoise(int64_t start, int64_t length, float amplitude, float attack, float decay, double fromHz,
                  double toHz, uint32_t seed, float pan = 0);
    /// Feedback echo; a looping buffer's echoes wrap around, as they would in an endless loop.
    void AddEcho(int64_t delayFrames, float feedback, float wet, bool pingPong);
    /// Mixes `other` (same length) in, scaled per frame by `gain` (one value per frame, or 1).
    void Mix(const SynthBuffer& other, float level, const std::vector<float>* gain = nullptr);
    /// Scales so the loudest sample is `peak`.
    void Normalize(float peak);
    /// The buffer as a clip of 16-bit samples (what it holds beyond -1..1 is clipped).
    std::shared_ptr<const AudioClip> ToClip(std::string name) const;

    float Left(int64_t frame) const { return left_[static_cast<size_t>(frame)]; }
    float Right(int64_t frame) const { return right_[static_cast<size_t>(frame)]; }

private:
    /// A zeroed mono scratch of at least `length` frames (whole blocks of eight).
    float* Scratch(int64_t length);
    /// Adds the scratch, panned and scaled, at `start` (wrapping or cut off at the end).
    void PanIn(int64_t start, int64_t length, float pan, float amplitude);

    int64_t frames_;
    bool looping_;
    std::vector<float> left_, right_;  // planar, so every pass over a layer is a plain loop
    std::vector<float> scratch_;       // one tone before it is panned in
};

}  // namespace lumen
