/*
 * Turns progress into eased progress: EvaluateEase settles both ends itself and leaves the values
 * between to the formulas in Raw. Names is indexed by enum value, which lets EaseName and
 * ParseEase convert in either direction.
 */
#include "engine/timing/Easing.h"

#include <cmath>

namespace lumen {
namespace {

constexpr float HalfPi = 1.57079632679489661923f;
constexpr float PiF = 3.14159265358979323846f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so InBack ends at BackC3 - BackC1 = 1; its lowest point is about -0.1,
// near t = 0.42.
constexpr float BackC3 = BackC1 + 1.0f;
// Gives sin(10t * ElasticC4) a period of 0.3 in progress; ElasticC5, used with 20t, gives 0.225.
constexpr float ElasticC4 = 2.0f * PiF / 3.0f;
constexpr float ElasticC5 = 2.0f * PiF / 4.5f;

// Four parabolas that meet at height 1. Since n1 equals d1 squared, the first reaches 1 at t = 1 /
// 2.75, about 0.364. Each later branch shifts t to centre its own arc, whose low point is the
// constant added: 0.75, 0.9375, then 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
    if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Expects t within 0..1: InCirc at 1.1, for instance, would take the root of a negative number and
// give NaN. The InOut cases switch formula at t = 0.5, where both halves meet at 0.5.
float Raw(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine: return std::sin(t * HalfPi);
        case Ease::InOutSine: return -(std::cos(PiF * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.125 =
        // 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InBack: return BackC3 * t * t * t - BackC1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + BackC3 * u * u * u + BackC1 * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) * 0.5f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) + 2.0f) * 0.5f;
        case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
        case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
        // At t = 0.5 the power is 1 and the sine is -1, so both branches give 0.5 and the curve
        // has no jump.
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) * 0.5f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) * 0.5f + 1.0f;
        // OutBounce reversed in both time and value, so the small bounces come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached just for a value outside the enum, which then behaves as Linear.
    return t;
}

// Must follow the order of Ease exactly, because a position here is cast to and from the enum.
constexpr std::string_view Names[EaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InCirc", "OutCirc", "InOutCirc",
    "InExpo", "OutExpo", "InOutExpo",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

// The negated comparison also sends NaN to 0, because comparing NaN with anything is false.
float EvaluateEase(Ease ease, float t) {
    // The closed forms are only approximately 0 and 1 at the ends (Expo, Elastic, Bounce).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Raw(ease, t);
}

// A value outside the enum yields an empty view instead of reading past the table.
std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? Names[i] : std::string_view{};
}

// Matching is exact and case-sensitive, so "insine" is not found.
bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < EaseCount; ++i)
        if (Names[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace lumen
