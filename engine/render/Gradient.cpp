/*
 * Sorts the two key lists when they are set, then samples each on its own at the same time and
 * joins the rgb of one with the alpha of the other. Sampling relies on that sorting.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace lumen {

namespace {

// Index of the first key at or after t, or keys.size(). Keys are sorted by time.
template <class Key>
size_t FirstAtOrAfter(const std::vector<Key>& keys, float t) {
    size_t i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    return i;
}

template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get get, Mix mix) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The returns above leave t strictly between the first and last key times, so `next` is at
    // least 1 and inside the list.
    size_t next = FirstAtOrAfter(keys, t);
    // At an inner time shared by two keys the earlier one wins; just past it the later one takes
    // over.
    if (mode == Gradient::Mode::Fixed || keys[next].time == t) return get(keys[next]);
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with t at 0.3 mix at 0.25.
    return mix(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode_) : mode(mode_) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Constant(Color c) { return Gradient({{c, 0}}, {{c.a, 0}}); }

Gradient Gradient::Between(Color from, Color to) { return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}}); }

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, because the order of keys sharing a time decides which side of a step each one
    // colours.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color rgb = Sample(colorKeys_, t, mode, Color::White(), [](const ColorKey& k) { return k.color; },
                       [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
    float alpha = Sample(alphaKeys_, t, mode, 1.0f, [](const AlphaKey& k) { return k.alpha; },
                         [](float a, float b, float u) { return Lerp(a, b, u); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace lumen
