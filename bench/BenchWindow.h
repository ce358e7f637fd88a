#pragma once
// A hidden GL window for the drawing benchmarks (run with SDL_VIDEODRIVER=offscreen anywhere).
#include <memory>

#include "engine/platform/sdl/DesktopPlatform.h"

namespace lumen {

inline std::unique_ptr<DesktopPlatform> OpenBenchWindow(int width, int height) {
    DesktopOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    return DesktopPlatform::Create(o);
}

}  // namespace lumen
