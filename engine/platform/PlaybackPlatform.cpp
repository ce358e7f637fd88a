/*
 * Drains the wrapped platform's events into its own members, leaving the caller's screen
 * untouched.
 */
#include "engine/platform/PlaybackPlatform.h"

namespace lumen {

void PlaybackPlatform::PollEvents(Input& input, ScreenInfo& screen) {
    inner_.PollEvents(ignored_, window_);
    ignored_.EndStep();
    if (ignored_.QuitRequested()) input.RequestQuit();
}

}  // namespace lumen
