/*
 * Turns progress into a number, then a rounded number, then text for `output`.
 */
#include "engine/feedback/CountToStep.h"

#include <cmath>

#include "engine/feedback/NumberFormat.h"

namespace lumen {

double CountToStep::ValueAt(float t) const {
    const double level = curve.Evaluate(t);
    // The ends bypass the arithmetic, which can lose digits: from 1e17 to 1, the formula would
    // give 0 at level 1.
    double v = level == 1.0 ? to : (level == 0.0 ? from : from + (to - from) * level);
    switch (rounding) {
        case Rounding::None: break;
        case Rounding::Round: v = std::round(v); break;
        case Rounding::Floor: v = std::floor(v); break;
        case Rounding::Ceil: v = std::ceil(v); break;
    }
    return v;
}

std::string CountToStep::TextAt(float t) const { return NumberFormat::Format(ValueAt(t), format); }

void CountToStep::OnUpdate(float t) {
    if (output) output(TextAt(t));
}

}  // namespace lumen
