#pragma once
// Feedback step that colours sprites over a two-key gradient (from `startColor` to
// `endColor`, eased). The spawner gives its prepare sequence's first one its own colour,
// fading in from transparent.
#include <vector>

#include "engine/core/Math.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/Easing.h"

namespace lumen {

class SpriteRenderer;

class IndicatorColorStep : public FeedbackStep {
public:
    struct Target {
        SpriteRenderer* renderer = nullptr;
        float alphaScale = 1;  ///< multiplies the gradient's alpha for this sprite
    };
    std::vector<Target> targets;
    Color startColor = Color::Clear();
    Color endColor = Color::White();
    Ease ease = Ease::Linear;

    /// A gradient of one colour whose alpha runs from `alphaStart` to `alphaEnd`.
    void SetGradient(Color color, float alphaStart, float alphaEnd);
    /// The colour at normalised time `t` (before a target's alpha scale).
    Color Evaluate(float t) const;

    void OnUpdate(float normalizedTime) override;
};

}  // namespace lumen
