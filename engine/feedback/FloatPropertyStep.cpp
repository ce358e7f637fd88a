/*
 * Reads the curve, remaps its level and hands the result to the setter.
 */
#include "engine/feedback/FloatPropertyStep.h"

namespace lumen {

float FloatPropertyStep::ValueAt(float t) const {
    const float level = curve.Evaluate(t);
    // Returning the ends directly avoids rounding: from 1e8 to 1, the float formula below can give
    // 0 at level one.
    if (level == 0.0f) return remapZero;
    if (level == 1.0f) return remapOne;
    return remapZero + (remapOne - remapZero) * level;
}

void FloatPropertyStep::OnStart() {
    if (getter) initial_ = getter();
}

void FloatPropertyStep::OnUpdate(float t) {
    if (setter) setter(ValueAt(t));
}

void FloatPropertyStep::OnReset() {
    if (initial_ && setter) setter(*initial_);
}

}  // namespace lumen
