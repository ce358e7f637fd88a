#pragma once
// Fades the full-screen overlay (ScreenFadeOverlay) from alpha `from` to `to` in `color`
// over the step's duration: 0 → 1 covers the screen, 1 → 0 reveals it. Without a target the
// engine-wide overlay is used. ResetSteps puts back the overlay colour found at the start.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class ScreenFadeOverlay;

class ScreenFadeStep : public FeedbackStep {
public:
    Ref<ScreenFadeOverlay> target;
    Color color = Color::Black();  ///< alpha ignored
    float from = 0;
    float to = 1;
    AnimationCurve curve;  ///< linear 0→1 unless set

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnReset() override;

private:
    ScreenFadeOverlay* Overlay();
    std::optional<Color> initial_;
};

}  // namespace lumen
