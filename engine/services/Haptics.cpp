/*
 * Turns a preset into a list of pulses and hands it to the installed backend, recording the call
 * first whether or not it is felt.
 */
#include "engine/services/Haptics.h"

namespace lumen {

std::vector<HapticPulse> Haptics::Pattern(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {{0.3f, 15}};
        // A pulse of strength 0 is a pause: 40 ms on, 60 ms off, 60 ms on.
        case HapticPreset::Success: return {{0.5f, 40}, {0.0f, 60}, {0.8f, 60}};
        case HapticPreset::Warning: return {{0.7f, 60}, {0.0f, 80}, {0.5f, 40}};
        case HapticPreset::Failure: return {{0.8f, 60}, {0.0f, 50}, {0.8f, 60}, {0.0f, 50}, {1.0f, 90}};
        case HapticPreset::LightImpact: return {{0.35f, 20}};
        case HapticPreset::MediumImpact: return {{0.6f, 30}};
        case HapticPreset::HeavyImpact: return {{1.0f, 45}};
        case HapticPreset::RigidImpact: return {{0.9f, 15}};
        case HapticPreset::SoftImpact: return {{0.45f, 40}};
        case HapticPreset::None: return {};
    }
    return {};
}

void Haptics::Play(HapticPreset preset) {
    const bool play = enabled_ && preset != HapticPreset::None;
    // History holds at most 256 records; the oldest makes room. A record counts as played even
    // without a backend.
    if (history_.size() >= 256) history_.erase(history_.begin());
    history_.push_back({preset, play});
    if (play && backend_) backend_(Pattern(preset));
}

}  // namespace lumen
