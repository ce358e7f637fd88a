#pragma once
// Post-processing settings of a camera, read every frame by the PostProcessingStack when the
// camera is the main one. Animate the fields directly (BloomStep, BlurStep, game code).
#include "engine/core/Component.h"

namespace lumen {

class PostProcessing : public Component {
public:
    /// Brightness (the largest colour channel, 0..1) above which pixels glow.
    float bloomThreshold = 0.8f;
    /// Strength of the glow; 0 switches bloom off. The added glow is bloomAmount × bloomGain
    /// times the blurred bright parts.
    float bloomAmount = 0;
    float bloomGain = 4;
    /// Glow reach as a fraction of the frame height.
    float bloomRadius = 0.05f;
    /// Blur of the whole world, 0 (off) .. 1 (a blur radius of blurMaxRadius × frame height).
    float blurAmount = 0;
    float blurMaxRadius = 0.05f;
    /// Keeps the blurred copy of the world that translucent panels sample up to date.
    bool blurSourceEnabled = true;
    /// Blur radius of that copy as a fraction of the frame height.
    float blurSourceRadius = 0.03f;

    /// Hooks the engine's post-processing passes into the renderer (once per engine).
    void OnEnable() override;
};

}  // namespace lumen
