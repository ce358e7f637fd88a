#pragma once

namespace lumen {

class SoundManager;
struct LevelDataModel;

/// The music of a play scene: the level playlist (kept running across restarts and level to
/// level), the music track faded to 0.2, and the dark levels' ambience on sound 0.
void PlayLevelMusic(SoundManager& sound, const LevelDataModel* level);

}  // namespace lumen
