#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace lumen {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    if (samples_.size() % 2) samples_.pop_back();
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    std::vector<float> stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    return std::make_shared<const AudioClip>(std::move(name), std::move(stereo));
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace lumen
