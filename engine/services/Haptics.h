#pragma once
// Vibration through preset patterns. The platform installs a backend (gamepad rumble,
// navigator.vibrate); without one a call is only recorded, so tests and headless runs can
// still see what would have been felt.
#include <functional>
#include <vector>

namespace lumen {

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// Strength 0..1 and duration in milliseconds of one pulse.
struct HapticPulse {
    float strength = 0;
    int milliseconds = 0;
};

class Haptics {
public:
    using Backend = std::function<void(const std::vector<HapticPulse>&)>;

    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    /// Plays a preset when enabled; every call (played or not) is recorded.
    void Play(HapticPreset preset);

    /// The pulses a preset is made of (empty for None).
    static std::vector<HapticPulse> Pattern(HapticPreset preset);

    struct Record {
        HapticPreset preset;
        bool played;
    };
    const std::vector<Record>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    Backend backend_;
    bool enabled_ = true;
    std::vector<Record> history_;
};

}  // namespace lumen
