#pragma once
#include <cstdint>

namespace lumen {

/// Counters of the last drawn frame.
struct RenderStats {
    uint32_t worldItems = 0;
    uint32_t screenItems = 0;
    uint32_t worldDrawCalls = 0;   ///< sprite batches of the world, mask pass included
    uint32_t screenDrawCalls = 0;
    uint32_t postDrawCalls = 0;    ///< compositing and post effects
    uint64_t frames = 0;
};

}  // namespace lumen
