#pragma once
// A colour ramp over 0..1 from colour keys (rgb) and alpha keys, evaluated separately. Blend
// mode interpolates between neighbouring keys; Fixed mode holds each key's value back to the
// previous key, so keys S@0, S@0.5, E@0.5, E@1 give S up to 0.5 and E after it (a stepped
// ramp). Outside the keys the first/last value holds. No colour keys reads white, no alpha
// keys reads opaque.
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

class Gradient {
public:
    enum class Mode { Blend, Fixed };
    struct ColorKey {
        Color color;  ///< alpha ignored
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    /// Keys in any order; sorted by time here, keys at the same time keep their given order.
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode = Mode::Blend);

    /// One colour everywhere (its alpha too).
    static Gradient Constant(Color c);
    /// From `from` at 0 to `to` at 1, alpha included.
    static Gradient Between(Color from, Color to);

    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    Mode mode = Mode::Blend;

    /// The colour at `t` (clamped to 0..1).
    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace lumen
