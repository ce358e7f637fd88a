#pragma once
#include "engine/services/Haptics.h"

namespace lumen {

/// The one entry point for vibration; start-up attaches the app's haptics service.
class HapticHelper {
public:
    static void Attach(Haptics* haptics) { Service() = haptics; }
    /// Plays preset 0..9 (selection, success, warning, failure, light, medium, heavy, rigid,
    /// soft, none); nothing happens before Attach or for an unknown number.
    static void PlayPreset(HapticPreset preset) {
        if (Service()) Service()->Play(preset);
    }
    static void PlayPreset(int preset) {
        if (preset >= 0 && preset <= 9) PlayPreset(static_cast<HapticPreset>(preset));
    }

private:
    static Haptics*& Service() {
        static Haptics* service = nullptr;
        return service;
    }
};

}  // namespace lumen
