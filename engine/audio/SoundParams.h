#pragma once
// How a sound or a playlist is played. Volumes are linear gains (1 = as made).
#include <cstdint>

#include "engine/audio/AudioTrack.h"
#include "engine/timing/Easing.h"

namespace lumen {

/// Identifies one voice (one play of a clip); 0 is never a voice.
using VoiceHandle = uint64_t;
inline constexpr VoiceHandle NoVoice = 0;

/// The id of a sound nobody addresses by id (fire-and-forget effects). Operations by id
/// ignore it, so stopping "id -1" never cuts every effect at once.
inline constexpr int NoSoundId = -1;

/// Voice priorities run 0..256; when voices run out the lowest is dropped (oldest first
/// among equals). Music defaults to the top so a burst of effects never cuts it.
inline constexpr int DefaultSoundPriority = 128;
inline constexpr int MusicPriority = 256;

struct SoundParams {
    int id = NoSoundId;  ///< the caller's label; several voices may share one id
    AudioTrack track = AudioTrack::Sfx;
    float volume = 1.0f;
    float pitch = 1.0f;  ///< playback rate; clamped to 0.05..8
    bool loop = false;
    int priority = DefaultSoundPriority;
    /// A kept sound stays registered under its id when stopped or finished, so Resume(id)
    /// plays it again from the start (menu music that is stopped and later resumed).
    bool keep = false;
};

struct PlaylistParams {
    AudioTrack track = AudioTrack::Music;
    float volume = 1.0f;
    bool shuffle = false;  ///< a fresh order every pass, never repeating a clip across passes
    bool loop = true;      ///< start over after the last clip (otherwise the channel ends)
    uint64_t seed = 1;     ///< shuffle seed, so a run's music order replays
    int priority = MusicPriority;
    float fadeInSeconds = 0.0f;
    Ease fadeInEase = Ease::Linear;
};

}  // namespace lumen
