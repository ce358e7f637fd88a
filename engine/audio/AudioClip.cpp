#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace lumen {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    if (samples_.size() % 2) samples_.pop_back();
    frames_ = static_cast<int64_t>(samples_.size() / 2);
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), pcm16_(std::move(samples)) {
    if (pcm16_.size() % 2) pcm16_.pop_back();
    frames_ = static_cast<int64_t>(pcm16_.size() / 2);
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    std::vector<float> stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    return std::make_shared<const AudioClip>(std::move(name), std::move(stereo));
}

int16_t AudioClip::ToPcm16(float value) {
    if (std::isnan(value)) return 0;  // it would pass the clamp
    // Toward zero: a sample is never stored louder than it was made, so a clip normalised to
    // a peak keeps its headroom.
    return static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
}

std::vector<float> AudioClip::Samples() const {
    std::vector<float> out(static_cast<size_t>(frames_) * 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = Sample(i);
    return out;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (size_t i = 0, n = static_cast<size_t>(frames_) * 2; i < n; ++i) peak = std::max(peak, std::fabs(Sample(i)));
    return peak;
}

}  // namespace lumen
