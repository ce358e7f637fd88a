#pragma once
#include "app/lib/CommandLine.h"

namespace lumen {

class GameApp;
struct InputLog;

/// Boots `app` (GameApp::Boot, its problems printed) and runs it headless or in a window as
/// `options` ask. Returns the exit code.
/// With `replay` the recorded run is played back instead of reading input.
int RunGame(GameApp& app, const Options& options, const InputLog* replay = nullptr);
/// Headless: no window, no audio device; fixed steps as fast as possible. For a level run it
/// ends with the one-line result. `app` must be booted. Returns the exit code.
int RunHeadless(GameApp& app, const Options& options, const InputLog* replay = nullptr);
/// A real window (or the offscreen driver when SDL_VIDEODRIVER=offscreen); with --screenshot
/// it writes the frame after --frames and ends. Boots `app` while the window opens. Returns
/// the exit code.
int RunWindowed(GameApp& app, const Options& options, const InputLog* replay = nullptr);

}  // namespace lumen
