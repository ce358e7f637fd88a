#pragma once
// Named float and colour properties read by the sprite shader, shared by the renderers that
// point at the material. Known names map onto shape parameters:
//   "_Angle", "_Arc1", "_Arc2"   arc ring cut (degrees; see ShapeParams)
//   "_Thickness", "_CornerRadius", "_Softness", "_InnerRatio", "_Sides"
//   "_Color"                      multiplies the renderer's colour
// Other names are stored and readable, for components and effects that define their own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"

namespace lumen {

/// A set of property values; also the per-renderer override ("property block").
class MaterialProperties {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    /// The value, or `fallback` when the property was never set.
    float GetFloat(std::string_view name, float fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    void Clear();
    bool Empty() const { return !any_; }

    /// Writes the known properties that are set into `params` / `tint`.
    void ApplyTo(ShapeParams& params, Color& tint) const;

private:
    enum Known : uint8_t { Angle, Arc1, Arc2, Thickness, CornerRadius, Softness, InnerRatio, Sides, KnownCount };
    static int KnownIndex(std::string_view name);

    // What drawing reads comes first: a sprite asks every frame, mostly of an empty set.
    uint32_t knownSet_ = 0;
    bool tintSet_ = false;
    bool any_ = false;  ///< a float or colour was set since the last Clear
    Color tint_ = Color::White();
    float known_[KnownCount] = {};
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, Color> colors_;
};

class Material {
public:
    explicit Material(std::string name = "Sprite") : name(std::move(name)) {}

    std::string name;
    BlendMode blend = BlendMode::Alpha;
    MaterialProperties properties;

    void SetFloat(std::string_view n, float v) { properties.SetFloat(n, v); }
    void SetColor(std::string_view n, Color v) { properties.SetColor(n, v); }
    float GetFloat(std::string_view n, float fallback = 0) const { return properties.GetFloat(n, fallback); }
    Color GetColor(std::string_view n, Color fallback = Color::White()) const { return properties.GetColor(n, fallback); }
    bool HasProperty(std::string_view n) const { return properties.HasFloat(n) || properties.HasColor(n); }

    /// The additive material glows and lights use.
    static std::shared_ptr<Material> Additive(std::string name = "Additive");
};

}  // namespace lumen
