#pragma once
#include "app/lib/CommandLine.h"

namespace lumen {

class GameApp;

/// Headless: no window, no audio device; fixed steps as fast as possible. For a level run it
/// ends with the one-line result. Returns the exit code.
int RunHeadless(GameApp& app, const Options& options);
/// A real window (or the offscreen driver when SDL_VIDEODRIVER=offscreen); with --screenshot
/// it writes the frame after --frames and ends. Returns the exit code.
int RunWindowed(GameApp& app, const Options& options);

}  // namespace lumen
