/*
 * Runs blur shakes from events, with one blur amount as its target. An accepted event captures the
 * current blur and starts the timeline, which Update then advances and turns into a blur value
 * each frame. A stop event freezes the blur where it is; a restore event returns it to the
 * captured value.
 */
#include "game/theme/BlurShaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessing.h"

namespace lumen {

void BlurShaker::Awake() {
    postProcessing = GetComponent<PostProcessing>();
    Listen<BlurShakeEvent>([this](const BlurShakeEvent& e) {
        if (e.restore) {
            Restore();
            timeline_.Stop();
            return;
        }
        if (e.stop) {
            timeline_.Stop();
            return;
        }
        settings = e;
        if (postProcessing) initialBlur = postProcessing->blurAmount;
        timeline_.Start();
    });
}

void BlurShaker::Restore() {
    if (postProcessing) postProcessing->blurAmount = initialBlur;
}

void BlurShaker::Update() {
    if (!timeline_.Running() || !postProcessing) return;
    const float t = timeline_.Advance(time().unscaledDeltaTime, settings.duration);
    // With a remap from 1 to 5, a curve value of 0.5 gives 3.
    const float blur = settings.remapBlurZero + (settings.remapBlurOne - settings.remapBlurZero) * settings.blur.Evaluate(t);
    postProcessing->blurAmount = settings.relativeValues ? initialBlur + blur : blur;
    if (t < 1) return;
    timeline_.Stop();
    if (settings.resetTargetValuesAfterShake) Restore();
}

}  // namespace lumen
