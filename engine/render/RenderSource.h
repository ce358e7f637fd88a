#pragma once
// Anything that emits draw items each frame besides SpriteRenderers: UI canvases, particle
// systems, trails. Register with the scene's RenderWorld while enabled:
//   OnEnable:  scene().Service<RenderWorld>().AddSource(this);
//   OnDisable: scene().Service<RenderWorld>().RemoveSource(this);
#include "engine/render/RenderFrame.h"

namespace lumen {

class RenderSource {
public:
    virtual ~RenderSource() = default;
    /// Adds this frame's items to frame.world and/or frame.screen. Called once per drawn
    /// frame, after the world step, with the camera of the frame already placed.
    virtual void Submit(RenderFrame& frame) = 0;
};

}  // namespace lumen
