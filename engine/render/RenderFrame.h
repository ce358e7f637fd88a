#pragma once
// What a RenderSource sees while a frame is being assembled.
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace lumen {

class Renderer;
class WorkerPool;

struct RenderFrame {
    DrawList& world;   ///< world units, y up, seen through `camera`
    DrawList& screen;  ///< window pixels, origin top-left, y down; drawn over the world after post-processing
    const SortingLayers& layers;
    const CameraView& camera;
    int width;   ///< frame size in pixels
    int height;
    Renderer& renderer;  ///< for textures (CreateTexture, BlurSource, ...)
    WorkerPool* workers = nullptr;  ///< threads free while the frame is assembled, if any
};

}  // namespace lumen
