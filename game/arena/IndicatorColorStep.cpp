/*
 * Blends two colours by eased time and writes the result to the targets, scaling alpha alone per
 * sprite: gradient alpha 0.5 with alphaScale 0.4 gives 0.2.
 */
#include "game/arena/IndicatorColorStep.h"

#include "engine/render/SpriteRenderer.h"

namespace lumen {

void IndicatorColorStep::SetGradient(Color color, float alphaStart, float alphaEnd) {
    startColor = color.WithAlpha(alphaStart);
    endColor = color.WithAlpha(alphaEnd);
}

Color IndicatorColorStep::Evaluate(float t) const { return Color::Lerp(startColor, endColor, EvaluateEase(ease, t)); }

void IndicatorColorStep::OnUpdate(float normalizedTime) {
    const Color c = Evaluate(normalizedTime);
    for (const Target& t : targets)
        if (t.renderer) t.renderer->color = c.WithAlpha(c.a * t.alphaScale);
}

}  // namespace lumen
