/*
 * Evaluates either an ease or a list of sorted keys, depending on which factory built the curve.
 * FromKeys sorts and computes slopes once, so Evaluate needs just a binary search and a blend.
 * slopes_ runs parallel to keys_.
 */
#include "engine/timing/AnimationCurve.h"

#include <algorithm>

namespace lumen {

AnimationCurve::AnimationCurve() = default;

AnimationCurve AnimationCurve::FromKeys(std::vector<Keyframe> keys, Interpolation interpolation) {
    AnimationCurve c;
    c.useEase_ = false;
    c.interpolation_ = interpolation;
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    c.keys_ = std::move(keys);
    const size_t n = c.keys_.size();
    c.slopes_.assign(n, 0.0f);
    // Each inner slope is taken across both neighbours: values 0, 0.2 and 1 at times 0, 0.5 and 1
    // give the middle key slope 1.
    for (size_t i = 1; i + 1 < n; ++i) {
        const float dt = c.keys_[i + 1].time - c.keys_[i - 1].time;
        if (dt > 0) c.slopes_[i] = (c.keys_[i + 1].value - c.keys_[i - 1].value) / dt;
    }
    return c;
}

AnimationCurve AnimationCurve::FromEase(Ease ease) {
    AnimationCurve c;
    c.ease_ = ease;
    return c;
}

float AnimationCurve::Evaluate(float t) const {
    if (useEase_) return EvaluateEase(ease_, t);
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // With t strictly between the end times, the search returns neither begin nor end, so keys i
    // and i + 1 both exist.
    const auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const size_t i = static_cast<size_t>(it - keys_.begin()) - 1;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (t - a.time) / span;
    if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite: passes through both keys exactly.
    const float u2 = u * u, u3 = u2 * u;
    // Slopes are per unit of time but u runs 0..1 within the segment, hence the factor span on h10
    // and h11.
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * span * slopes_[i] + h01 * b.value + h11 * span * slopes_[i + 1];
}

}  // namespace lumen
