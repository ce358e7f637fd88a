/*
 * Stores properties by name in two maps and mirrors the ones drawing uses into a flat array with a
 * bit mask, plus a separate tint. Setters write to both places; ApplyTo reads only the mirror, so
 * it needs no string lookups, while the getters read only the maps.
 */
#include "engine/render/Material.h"

namespace lumen {

namespace {
// Must follow the order of the `Known` enum with one entry for each value, since the position
// found here indexes `known_` and picks the bit in `knownSet_`.
constexpr std::string_view KnownNames[] = {"_Angle", "_Arc1", "_Arc2", "_Thickness", "_CornerRadius",
                                           "_Softness", "_InnerRatio", "_Sides"};
}

int MaterialProperties::KnownIndex(std::string_view name) {
    for (int i = 0; i < KnownCount; ++i)
        if (KnownNames[i] == name) return i;
    return -1;
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
    any_ = true;
    if (int k = KnownIndex(name); k >= 0) {
        known_[k] = value;
        knownSet_ |= 1u << k;
    }
}

void MaterialProperties::SetColor(std::string_view name, Color value) {
    colors_[std::string(name)] = value;
    any_ = true;
    if (name == "_Color") {
        tint_ = value;
        tintSet_ = true;
    }
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? fallback : it->second;
}

Color MaterialProperties::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(std::string(name));
    return it == colors_.end() ? fallback : it->second;
}

bool MaterialProperties::HasFloat(std::string_view name) const { return floats_.count(std::string(name)) > 0; }
bool MaterialProperties::HasColor(std::string_view name) const { return colors_.count(std::string(name)) > 0; }

// Old values stay behind in `known_`; with their bits cleared, ApplyTo ignores them.
void MaterialProperties::Clear() {
    floats_.clear();
    colors_.clear();
    any_ = false;
    knownSet_ = 0;
    tintSet_ = false;
    tint_ = Color::White();
}

// Floats replace what the caller passed in while the tint multiplies it, so applying two sets in
// turn lets the second win on floats but combines both tints.
void MaterialProperties::ApplyTo(ShapeParams& params, Color& tint) const {
    if (knownSet_) {
        auto set = [this](int k) { return (knownSet_ >> k) & 1u; };
        if (set(Angle)) params.angle = known_[Angle];
        if (set(Arc1)) params.arc1 = known_[Arc1];
        if (set(Arc2)) params.arc2 = known_[Arc2];
        if (set(Thickness)) params.thickness = known_[Thickness];
        if (set(CornerRadius)) params.cornerRadius = known_[CornerRadius];
        if (set(Softness)) params.softness = known_[Softness];
        if (set(InnerRatio)) params.innerRatio = known_[InnerRatio];
        // Rounds positive values to the nearest whole number: 4.6 becomes 5, 4.4 becomes 4.
        if (set(Sides)) params.sides = static_cast<int>(known_[Sides] + 0.5f);
    }
    if (tintSet_) tint = {tint.r * tint_.r, tint.g * tint_.g, tint.b * tint_.b, tint.a * tint_.a};
}

std::shared_ptr<Material> Material::Additive(std::string name) {
    auto m = std::make_shared<Material>(std::move(name));
    m->blend = BlendMode::Additive;
    return m;
}

}  // namespace lumen
