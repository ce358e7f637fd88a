#pragma once
// The operating system as the loop sees it: events into Input, a frame to present, a clock.
// Backends: DesktopPlatform (desktop window, GL 3.3 core; also offscreen under
// SDL_VIDEODRIVER=offscreen) and HeadlessPlatform (no window, nothing drawn).
#include <memory>
#include <string>

#include "engine/core/Input.h"

namespace lumen {

class RenderDevice;

class Platform {
public:
    virtual ~Platform() = default;

    /// Moves every pending OS event into `input` (pointers, keys, focus, quit) and keeps
    /// `screen` at the drawable size in pixels. Call once per displayed frame, before the steps.
    virtual void PollEvents(Input& input, ScreenInfo& screen) = 0;
    /// Shows the frame drawn since the last call.
    virtual void Present() = 0;
    /// Monotonic seconds since an arbitrary start; the only clock the loop reads.
    virtual double Now() const = 0;
    /// Sleeps about `seconds` (frame caps).
    virtual void Sleep(double seconds) = 0;
    /// A device drawing into this platform's window, or a null device when there is none.
    /// It needs the platform alive: detach it from the renderer before destroying the platform.
    virtual std::unique_ptr<RenderDevice> CreateRenderDevice() = 0;
    /// Rumbles the first gamepad: motor strengths 0..1 for `milliseconds`. False without one.
    virtual bool Rumble(float lowFrequency, float highFrequency, int milliseconds) { return false; }
    virtual bool HasWindow() const = 0;
};

}  // namespace lumen
