#pragma once
// Clocks of the world. Game time is scaled by `timeScale` (0 freezes it); real time is not.
// Only the loop writes these; everything else reads them.
#include <cstdint>

namespace lumen {

struct Time {
    static constexpr float FixedStep = 1.0f / 60.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          ///< scaled seconds of the current step
    float unscaledDeltaTime = 0.0f;  ///< real seconds of the current step
    double time = 0.0;               ///< scaled seconds since the engine started
    double realtime = 0.0;           ///< real seconds since the engine started
    uint64_t frameCount = 0;         ///< steps run so far
};

}  // namespace lumen
