#include "game/theme/BlurShaker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessing.h"

namespace lumen {

void BlurShaker::Awake() {
    postProcessing = GetComponent<PostProcessing>();
    Listen<BlurShakeEvent>([this](const BlurShakeEvent& e) {
        if (e.restore) {
            Restore();
            elapsed_.reset();
            return;
        }
        if (e.stop) {
            elapsed_.reset();
            return;
        }
        settings = e;
        if (postProcessing) initialBlur = postProcessing->blurAmount;
        elapsed_ = 0.0f;
    });
}

void BlurShaker::Restore() {
    if (postProcessing) postProcessing->blurAmount = initialBlur;
}

void BlurShaker::Update() {
    if (!elapsed_ || !postProcessing) return;
    *elapsed_ += time().unscaledDeltaTime;
    const float t = settings.duration > 0 ? std::min(1.0f, *elapsed_ / settings.duration) : 1.0f;
    const float blur = settings.remapBlurZero + (settings.remapBlurOne - settings.remapBlurZero) * settings.blur.Evaluate(t);
    postProcessing->blurAmount = settings.relativeValues ? initialBlur + blur : blur;
    if (t < 1) return;
    elapsed_.reset();
    if (settings.resetTargetValuesAfterShake) Restore();
}

}  // namespace lumen
