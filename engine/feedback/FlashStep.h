#pragma once
// A short flash of the full-screen overlay: its alpha follows `peakAlpha` × `curve` (by
// default up and back down) over the step's duration, then the overlay is as it was.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class ScreenFadeOverlay;

class FlashStep : public FeedbackStep {
public:
    FlashStep();

    Ref<ScreenFadeOverlay> target;  ///< none: the engine-wide overlay
    Color color = Color::White();   ///< alpha ignored
    float peakAlpha = 1;
    AnimationCurve curve;           ///< 0 at 0, 1 at 0.5, 0 at 1 unless set

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnStop() override;
    void OnReset() override;

private:
    ScreenFadeOverlay* Overlay();
    void Restore();
    std::optional<Color> initial_;
};

}  // namespace lumen
