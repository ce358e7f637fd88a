#pragma once
// Counts a number from `from` to `to` over the step's duration (shaped by `curve`) and writes
// it, formatted with `format` (see NumberFormat), to `output` on every tick. The last text
// written is exactly `to` formatted. `output` is where a text label is bound.
#include <functional>
#include <string>

#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class CountToStep : public FeedbackStep {
public:
    enum class Rounding { None, Round, Floor, Ceil };

    double from = 0;
    double to = 1;
    std::string format = "{0}";
    AnimationCurve curve;  ///< linear unless set
    Rounding rounding = Rounding::None;  ///< applied before formatting
    std::function<void(const std::string&)> output;

    /// The number at normalised time `t` (rounding applied).
    double ValueAt(float t) const;
    std::string TextAt(float t) const;

    void OnUpdate(float normalizedTime) override;
};

}  // namespace lumen
