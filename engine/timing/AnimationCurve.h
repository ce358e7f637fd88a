#pragma once
// A curve over normalised time 0..1: keyframes joined linearly or smoothly, or one of the
// standard eases. Outside its first and last key a keyed curve holds the end values. The
// default curve is linear from 0 at 0 to 1 at 1.
#include <vector>

#include "engine/timing/Easing.h"

namespace lumen {

class AnimationCurve {
public:
    enum class Interpolation { Linear, Smooth };
    struct Keyframe {
        float time = 0;
        float value = 0;
    };

    AnimationCurve();
    /// Keys in any order (sorted here). Smooth joins keys with cubic segments whose slope at a
    /// key follows its neighbours and is flat at the two ends. No keys: the curve is 0.
    static AnimationCurve FromKeys(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);
    /// The ease itself: 0 at 0, 1 at 1.
    static AnimationCurve FromEase(Ease ease);
    /// Straight from 0 at 0 to 1 at 1.
    static AnimationCurve Linear01() { return AnimationCurve(); }

    float Evaluate(float t) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool UsesEase() const { return useEase_; }

private:
    std::vector<Keyframe> keys_;
    std::vector<float> slopes_;
    Interpolation interpolation_ = Interpolation::Linear;
    bool useEase_ = true;
    Ease ease_ = Ease::Linear;
};

}  // namespace lumen
