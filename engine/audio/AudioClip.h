#pragma once
// A sound held in memory: interleaved stereo frames at AudioFormat::SampleRate, as float or,
// for long clips, as 16-bit samples (half the memory; the built-in music loops are seconds
// of audio each). Clips are immutable once made and shared (shared_ptr<const AudioClip>)
// between the game thread and the mixer, so a clip lives as long as any voice still plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace lumen {

class AudioClip {
public:
    /// `samples` holds left/right pairs; an odd trailing sample is dropped.
    AudioClip(std::string name, std::vector<float> samples);
    /// The same from 16-bit samples, full scale at ±32767 (see ToPcm16).
    AudioClip(std::string name, std::vector<int16_t> samples);
    /// A clip from a mono signal, copied to both channels.
    static std::shared_ptr<const AudioClip> FromMono(std::string name, const std::vector<float>& mono);
    /// `value` as a 16-bit sample: clamped to -1..1, then rounded toward zero (within 1/32767).
    static int16_t ToPcm16(float value);

    const std::string& Name() const { return name_; }
    int64_t Frames() const { return frames_; }
    double Seconds() const { return AudioFormat::FramesToSeconds(Frames()); }
    float Left(int64_t frame) const { return Sample(static_cast<size_t>(frame) * 2); }
    float Right(int64_t frame) const { return Sample(static_cast<size_t>(frame) * 2 + 1); }
    /// Every sample, interleaved, as float.
    std::vector<float> Samples() const;
    /// Largest absolute sample value.
    float Peak() const;

private:
    float Sample(size_t i) const {
        return pcm16_.empty() ? samples_[i] : static_cast<float>(pcm16_[i]) * (1.0f / 32767.0f);
    }

    std::string name_;
    std::vector<float> samples_;   // one of these two holds the clip
    std::vector<int16_t> pcm16_;
    int64_t frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lumen
