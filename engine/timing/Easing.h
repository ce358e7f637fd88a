#pragma once
// The standard easing set. Every curve maps progress 0..1 to 0..1, is exactly 0 at 0 and
// exactly 1 at 1 (so tweens land on their end values), and clamps progress outside 0..1.
// Back and Elastic overshoot in between.
#include <string_view>

namespace lumen {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InCirc, OutCirc, InOutCirc,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for `t` in 0..1.
float EvaluateEase(Ease ease, float t);
/// The ease's name as written here ("InOutSine").
std::string_view EaseName(Ease ease);
/// Looks an ease up by name; false (and `out` untouched) for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace lumen
