#pragma once

namespace lumen {

class Resources;

/// "Audio/GO_SoundController": the app-wide object that applies the sound settings.
void RegisterAudioPrefabs(Resources& resources);

}  // namespace lumen
