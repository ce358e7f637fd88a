#pragma once
// A 2D light of the lighting pass (drawn only while the main camera carries an enabled
// Light2DRenderer). A Point light brightens a disc around its object: full `intensity` inside
// `innerRadius`, falling to nothing at `outerRadius` (world units, × the object's largest
// scale); enabled ShadowCaster2D polygons between it and a pixel shade that pixel. A Global
// light adds its colour × intensity everywhere (the ambient level; none means black).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

enum class Light2DType { Point, Global };

class Light2D : public Component {
public:
    Light2DType lightType = Light2DType::Point;
    Color color = Color::White();
    float intensity = 1;
    float innerRadius = 0;
    float outerRadius = 3;
    /// Shape of the fall from inner to outer radius: 0 linear, 1 steep (light hugs the centre).
    float falloffIntensity = 0.5f;
    bool castsShadows = true;
    /// How much of the light a shadow takes away (0..1).
    float shadowIntensity = 1;

    /// World-space radii after the object's scale.
    float WorldOuterRadius() const;
    float WorldInnerRadius() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lumen
