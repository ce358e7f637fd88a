#pragma once
// The authored values of a ParticleSystem: numbers and colours that are constant, random in a
// range, or read from a curve/gradient, plus bursts and the sprites particles can show.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Gradient.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

/// A number drawn once per particle (or per burst).
struct ParticleFloat {
    enum class Mode { Constant, RandomBetweenTwoConstants, Curve };
    Mode mode = Mode::Constant;
    float constantMin = 0;  ///< the constant, or the low end of the range
    float constantMax = 0;  ///< the high end of the range
    AnimationCurve curve;   ///< Curve: read at the system's normalised time, times `curveMultiplier`
    float curveMultiplier = 1;

    ParticleFloat() = default;
    ParticleFloat(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: a plain number is a constant
    static ParticleFloat Range(float min, float max) {
        ParticleFloat f(min);
        f.mode = Mode::RandomBetweenTwoConstants;
        f.constantMax = max;
        return f;
    }
    /// The constant (Constant mode) or the range's low end.
    float constant() const { return constantMin; }
    /// A value for a particle emitted at `systemT` (0..1 of the duration).
    float Draw(Random& rng, float systemT) const {
        switch (mode) {
            case Mode::Constant: return constantMin;
            case Mode::RandomBetweenTwoConstants: return rng.Range(std::min(constantMin, constantMax), std::max(constantMin, constantMax));
            case Mode::Curve: return curve.Evaluate(systemT) * curveMultiplier;
        }
        return constantMin;
    }
    /// Scales constants (and the curve multiplier) by `k`.
    void Scale(float k) { constantMin *= k; constantMax *= k; curveMultiplier *= k; }
};

/// A start colour.
struct ParticleColor {
    enum class Mode {
        Color,                  ///< `colorMin` for every particle
        RandomBetweenTwoColors, ///< a random blend between `colorMin` and `colorMax`
        Gradient,               ///< `gradient` read at the system's normalised time
        RandomColor,            ///< `gradient` read at a random time per particle
    };
    Mode mode = Mode::Color;
    lumen::Color colorMin = lumen::Color::White();
    lumen::Color colorMax = lumen::Color::White();
    lumen::Gradient gradient;

    ParticleColor() = default;
    ParticleColor(lumen::Color c) : colorMin(c), colorMax(c) {}  // NOLINT: a colour is a constant start colour
    static ParticleColor TwoColors(lumen::Color a, lumen::Color b) {
        ParticleColor p(a);
        p.mode = Mode::RandomBetweenTwoColors;
        p.colorMax = b;
        return p;
    }
    static ParticleColor FromGradient(lumen::Gradient g, bool randomColor) {
        ParticleColor p;
        p.mode = randomColor ? Mode::RandomColor : Mode::Gradient;
        p.gradient = std::move(g);
        return p;
    }
    lumen::Color Draw(Random& rng, float systemT) const {
        switch (mode) {
            case Mode::Color: return colorMin;
            case Mode::RandomBetweenTwoColors: return lumen::Color::Lerp(colorMin, colorMax, rng.Value());
            case Mode::Gradient: return gradient.Evaluate(systemT);
            case Mode::RandomColor: return gradient.Evaluate(rng.Value());
        }
        return colorMin;
    }
};

/// `count` particles at `time` seconds into each loop, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    ParticleFloat count = 10;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;  ///< chance that each cycle fires
};

/// What one particle looks like: a distance-field shape or icon, or a textured quad (a frame of
/// a sheet through `uv`).
struct ParticleSprite {
    SpriteShape shape = SpriteShape::Circle;
    SpriteIcon icon = SpriteIcon::None;
    ShapeParams params;
    TextureId texture;
    Rect uv{0, 0, 1, 1};
};

}  // namespace lumen
