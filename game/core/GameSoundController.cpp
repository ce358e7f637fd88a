/*
 * Turns setting-change events into calls on the sound and haptics services. Inject supplies the
 * services, Awake subscribes, and Apply picks the target by the event's key; an unknown key is
 * ignored, as is a setting whose service is null.
 */
#include "game/core/GameSoundController.h"

#include "engine/audio/SoundManager.h"
#include "engine/di/Container.h"
#include "engine/services/Haptics.h"
#include "game/core/GameEvents.h"

namespace lumen {

void GameSoundController::Inject(Container& container) {
    // A service assigned beforehand is kept; only a null pointer is resolved from the container.
    if (!sound) sound = container.Resolve<SoundManager>();
    if (!haptics) haptics = container.Resolve<Haptics>();
}

void GameSoundController::Awake() {
    Listen<GameSettingChangeEvent>([this](const GameSettingChangeEvent& e) { Apply(e); });
}

void GameSoundController::Apply(const GameSettingChangeEvent& e) {
    if (e.key == "music") {
        if (!sound) return;
        sound->SetTrackMuted(AudioTrack::Music, !e.value);
        sound->SetTrackVolume(AudioTrack::Music, e.value ? 1.0f : 0.0f);
    } else if (e.key == "sound") {
        if (!sound) return;
        // The sound setting drives two tracks, Ui and Sfx, which must change together.
        if (e.value) {
            sound->UnmuteTrack(AudioTrack::Ui);
            sound->SetTrackVolume(AudioTrack::Ui, 1);
            sound->UnmuteTrack(AudioTrack::Sfx);
            sound->SetTrackVolume(AudioTrack::Sfx, 1);
        } else {
            sound->MuteTrack(AudioTrack::Sfx);
            sound->MuteTrack(AudioTrack::Ui);
        }
    } else if (e.key == "vibration") {
        if (haptics) haptics->SetEnabled(e.value);
    }
}

}  // namespace lumen
