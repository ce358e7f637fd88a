#pragma once
// A sound held in memory: interleaved stereo float frames at AudioFormat::SampleRate.
// Clips are immutable once made and shared (shared_ptr<const AudioClip>) between the game
// thread and the mixer, so a clip lives as long as any voice still plays it.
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
    /// A clip from a mono signal, copied to both channels.
    static std::shared_ptr<const AudioClip> FromMono(std::string name, const std::vector<float>& mono);

    const std::string& Name() const { return name_; }
    int64_t Frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    double Seconds() const { return AudioFormat::FramesToSeconds(Frames()); }
    const float* Data() const { return samples_.data(); }
    float Left(int64_t frame) const { return samples_[static_cast<size_t>(frame) * 2]; }
    float Right(int64_t frame) const { return samples_[static_cast<size_t>(frame) * 2 + 1]; }
    /// Largest absolute sample value.
    float Peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lumen
