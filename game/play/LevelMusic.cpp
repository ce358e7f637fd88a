/*
 * Starts the level playlist when the last scene group was not LEVEL, then on each call fades the
 * music track and sets sound 0 by the level's dark mode.
 */
#include "game/play/LevelMusic.h"

#include "engine/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"

namespace lumen {

void PlayLevelMusic(SoundManager& sound, const LevelDataModel* level) {
    if (GameGlobalState::LastSceneGroup != SceneGroup::LEVEL)
        sound.PlayPlaylist(GameConstants::SOUND_LEVEL_ID, {"music_level"});
    sound.FadeTrack(AudioTrack::Music, 0.2f, 3.0f, Ease::InCubic);
    // A null level counts as not dark, so sound 0 is stopped.
    if (level && level->isDarkMode()) sound.Resume(0);
    else sound.Stop(0);
}

}  // namespace lumen
