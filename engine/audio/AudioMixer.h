#pragma once
// The software mixer: voices of clips on tracks, playlists, fades and priorities, rendered
// into a caller's buffer. Single-threaded and clock-free: time moves only by the frames
// rendered, so what a test renders is exactly what a device would play. SoundManager adds
// the thread boundary and clip names on top.
//
// Pause, resume, stop and mute ramp over DeclickFrames so none of them clicks; a voice
// counts as stopped or paused (IsPlaying false) from the call on, its tail notwithstanding.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRamp.h"
#include "engine/audio/AudioTrack.h"
#include "engine/audio/SoundParams.h"
#include "engine/core/Random.h"

namespace lumen {

class AudioMixer {
public:
    static constexpr int DefaultMaxVoices = 32;
    static constexpr int DeclickFrames = 96;  ///< 2 ms

    explicit AudioMixer(int maxVoices = DefaultMaxVoices);

    /// Overwrites `out` with `frames` interleaved stereo frames and advances mixer time.
    void Render(float* out, int frames);
    /// Advances mixer time by `frames` exactly as Render would, without mixing: for outputs
    /// nobody hears (headless), where mixing would be wasted work.
    void Skip(int64_t frames);
    /// Frames rendered or skipped since construction: the mixer's clock.
    int64_t FramesRendered() const { return framesRendered_; }

    // Voices. A null clip plays nothing and returns NoVoice.
    /// Starts `clip` now. `handle` lets a caller choose the handle (SoundManager does, so it can
    /// answer before the mixer runs); NoVoice picks the next free one. May drop a voice of lower
    /// priority, or this one if it is the lowest (then the handle is returned but never plays).
    VoiceHandle Play(AudioClipPtr clip, SoundParams params, VoiceHandle handle = NoVoice);
    /// Registers a kept sound under its id without starting it; Resume(id) starts it.
    VoiceHandle Add(AudioClipPtr clip, SoundParams params, VoiceHandle handle = NoVoice);
    /// Stops every voice with `id`, fading its volume out over `fadeFrames` first.
    void Stop(int id, int64_t fadeFrames = 0, Ease ease = Ease::Linear);
    void StopVoice(VoiceHandle handle, int64_t fadeFrames = 0, Ease ease = Ease::Linear);
    /// Stops and unregisters every voice with `id`, kept or not.
    void Forget(int id);
    /// Holds every playing voice with `id` at its position.
    void Pause(int id);
    /// Continues paused voices with `id` where they were; starts stopped kept ones from the top.
    void Resume(int id);
    /// Moves the volume of every voice with `id` to `volume` over `frames`.
    void FadeSound(int id, float volume, int64_t frames, Ease ease);
    void SetSoundVolume(int id, float volume) { FadeSound(id, volume, 0, Ease::Linear); }
    /// True while some voice with `id` plays (muted tracks included; paused or stopping not).
    bool IsPlaying(int id) const;
    bool IsPaused(int id) const;
    bool IsVoicePlaying(VoiceHandle handle) const;
    /// Frames into its clip of a voice, -1 when it is gone.
    double VoicePosition(VoiceHandle handle) const;
    /// The current volume of the first voice with `id`, -1 when none.
    float SoundVolume(int id) const;
    /// The clip of the first voice with `id`, nullptr when none.
    AudioClipPtr SoundClip(int id) const;
    /// Voices that play or are paused (the ones the voice limit counts).
    int ActiveVoices() const;
    void SetMaxVoices(int maxVoices);
    int MaxVoices() const { return maxVoices_; }

    // Playlists: numbered channels, apart from sound ids, each playing one clip after another.
    /// Starts `clips` on `channel` from the first (or a shuffled) clip, replacing what the
    /// channel played. Clips follow each other without a gap.
    void PlayPlaylist(int channel, std::vector<AudioClipPtr> clips, const PlaylistParams& params);
    void StopPlaylist(int channel, int64_t fadeFrames = 0, Ease ease = Ease::Linear);
    void PausePlaylist(int channel);
    void ResumePlaylist(int channel);
    void FadePlaylist(int channel, float volume, int64_t frames, Ease ease);
    bool IsPlaylistPlaying(int channel) const;
    /// Index, in the list given to PlayPlaylist, of the clip the channel plays; -1 when none.
    int PlaylistIndex(int channel) const;

    // Tracks. A muted track is silent but its voices keep moving.
    void SetTrackVolume(AudioTrack track, float volume);
    void FadeTrack(AudioTrack track, float volume, int64_t frames, Ease ease);
    float TrackVolume(AudioTrack track) const;
    void SetTrackMuted(AudioTrack track, bool muted);
    bool IsTrackMuted(AudioTrack track) const;

private:
    enum class VoiceState { Playing, Pausing, Paused, Stopping, Stopped };

    struct Gate {  // linear declick ramp between 0 and 1
        float value = 1, target = 1;
        float Next();
        void Skip(int64_t frames);
        /// Frames of Next() until the value reaches a target of 0.
        int64_t FramesToClose() const;
    };

    struct Voice {
        VoiceHandle handle = NoVoice;
        int id = NoSoundId;
        int channel = -1;  ///< playlist channel, -1 for sounds
        AudioClipPtr clip;
        AudioTrack track = AudioTrack::Sfx;
        double pos = 0;
        float pitch = 1;
        bool loop = false;
        bool keep = false;
        int priority = DefaultSoundPriority;
        uint64_t order = 0;  ///< start sequence, for "oldest first" among equal priorities
        AudioRamp volume;
        float restVolume = 1;   ///< volume a kept sound gets back after a fading stop
        bool fadeStop = false;  ///< Stopping ends when the volume fade does, not the gate
        Gate gate;
        VoiceState state = VoiceState::Playing;
    };

    struct Playlist {
        std::vector<AudioClipPtr> clips;
        std::vector<int> order;
        size_t step = 0;
        bool shuffle = false, loop = true;
        Random random;
        VoiceHandle voice = NoVoice;
    };

    struct Track {
        AudioRamp volume;
        Gate mute;
        bool muted = false;
    };

    static constexpr int ChunkFrames = 256;

    VoiceHandle NewHandle(VoiceHandle wanted);
    Voice* Find(VoiceHandle handle);
    const Voice* Find(VoiceHandle handle) const;
    /// Stops the lowest voices until at most `limit` count; false when one of them would
    /// outrank `priority` (the newcomer is then the one to drop).
    bool DropDownTo(int limit, int priority);
    void Prune();
    void Start(Voice& v);
    void BeginStop(Voice& v, int64_t fadeFrames, Ease ease);
    void Finish(Voice& v);
    bool Advance(Voice& v);  ///< at the end of a clip; false when the voice is done
    void RenderVoice(Voice& v, float* out, int frames, const float* trackGain);
    void SkipVoice(Voice& v, int64_t frames);
    void Shuffle(Playlist& p, int avoidFirst);
    static bool Active(const Voice& v) { return v.state != VoiceState::Stopped; }
    static bool Counted(const Voice& v) { return Active(v) && v.state != VoiceState::Stopping; }

    int maxVoices_;
    int64_t framesRendered_ = 0;
    VoiceHandle nextHandle_ = 1;
    uint64_t nextOrder_ = 1;
    std::vector<Voice> voices_;
    std::map<int, Playlist> playlists_;
    std::array<Track, AudioTrackCount> tracks_;
    std::vector<float> gains_;
};

}  // namespace lumen
