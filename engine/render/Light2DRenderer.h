#pragma once
// Turns the lighting pass on for the camera it sits on (when that camera is the main one):
// the world is multiplied by the light map of the Light2D lights, so a scene without lights
// goes black and each light reveals its surroundings. Without this component, or with it
// disabled, the world is drawn unlit.
#include "engine/core/Component.h"

namespace lumen {

class Light2DRenderer : public Component {
public:
    /// Resolution of the light map relative to the frame (0.1..1).
    float lightMapScale = 0.5f;
    /// Blur of the light map in light-map pixels per tap; softens shadow edges (0 = hard).
    float shadowSoftness = 0.6f;

    /// Hooks the engine's post-processing passes into the renderer (once per engine).
    void OnEnable() override;
};

}  // namespace lumen
