#pragma once
// The records that ask the camera's BloomShaker and BlurShaker to shake the post-processing:
// a curve read over the shake's progress, remapped between the "zero" and "one" values and,
// with relativeValues, added to what was set when the shake started.
#include "engine/timing/AnimationCurve.h"

namespace lumen {

struct ShakeCommon {
    float duration = 0.2f;  ///< seconds of real time
    bool relativeValues = true;
    bool resetTargetValuesAfterShake = true;  ///< write the starting values back at the end
    bool stop = false;     ///< ends a running shake (its values stay unless restore)
    bool restore = false;  ///< writes the starting values back now
};

struct BloomShakeEvent : ShakeCommon {
    AnimationCurve intensity = AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}});
    float remapIntensityZero = 0, remapIntensityOne = 1;
    AnimationCurve threshold = AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}});
    float remapThresholdZero = 0, remapThresholdOne = 0;
};

struct BlurShakeEvent : ShakeCommon {
    AnimationCurve blur = AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}});
    float remapBlurZero = 0, remapBlurOne = 1;
};

}  // namespace lumen
