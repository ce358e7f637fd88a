/*
 * Starting always succeeds and drops the callback, since nothing here pulls.
 */
#include "engine/audio/NullAudioOutput.h"

namespace lumen {

bool NullAudioOutput::Start(Pull) { return true; }

}  // namespace lumen
