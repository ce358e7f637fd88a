#pragma once
// The game's sound manager: clips by name, sounds by id on the Music / Sfx / Ui tracks under
// Master, playlist channels, fades with easing, mute. An engine service:
// `engine.Service<SoundManager>()` (or made by the app and bound with Container::BindRef).
//
// Threads: every call is made from the game thread. Commands (play, stop, fade, mute...)
// are queued without waiting for the mixer; queries (IsPlaying, IsMuted...) apply the queue
// first, so a query always sees the commands before it. The output device pulls Render()
// on its own thread.
//
// Time: sounds advance only as frames are rendered. With a device that is the device's
// clock; with the null output (headless, the default) Update() moves the mixer on by each
// world step's real time without mixing, so sounds end and playlists move on in step with the game.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundParams.h"
#include "engine/core/Engine.h"

namespace lumen {

class SoundManager {
public:
    /// As an engine service: runs Update with each step's real time, until destroyed.
    explicit SoundManager(Engine& engine);
    /// Standalone (tests, tools): nothing advances it but Render and Update.
    explicit SoundManager(int maxVoices = AudioMixer::DefaultMaxVoices);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Clips.
    /// Registers (or replaces) a clip under `name`.
    void AddClip(const std::string& name, AudioClipPtr clip);
    /// The clip named `name`; a built-in name is synthesized on first use. nullptr (and one
    /// warning per name) when unknown.
    AudioClipPtr Clip(std::string_view name);
    /// Synthesizes every built-in clip, so no first play pays for it (call at start-up). The
    /// short clips are made at once; the music loops, seconds of audio each, on threads of
    /// their own, and the first Clip() asking for one waits for it if it is not done yet.
    void PreloadClips();

    // Sounds.
    /// Plays a clip once on `track`; returns its voice (NoVoice for an unknown clip).
    VoiceHandle PlaySound(std::string_view clip, AudioTrack track = AudioTrack::Sfx, float volume = 1.0f,
                          float pitch = 1.0f, int priority = DefaultSoundPriority);
    VoiceHandle PlaySound(std::string_view clip, const SoundParams& params);
    /// Loops `clip` on the music track as the kept sound `id`, fading in from silence over
    /// `fadeSeconds`. If `id` already plays this clip it only fades to `volume`.
    void PlayMusic(int id, std::string_view clip, float fadeSeconds = 0.0f, Ease ease = Ease::Linear,
                   float volume = 1.0f);
    /// Registers a kept sound under `params.id` without starting it; Resume(id) starts it.
    void AddSound(std::string_view clip, const SoundParams& params);
    /// Stops every sound with `id`, after fading it out over `fadeSeconds`. Kept sounds stay
    /// registered (Resume starts them again from the top).
    void Stop(int id, float fadeSeconds = 0.0f, Ease ease = Ease::Linear);
    void StopVoice(VoiceHandle voice, float fadeSeconds = 0.0f, Ease ease = Ease::Linear);
    void Pause(int id);
    /// Continues paused sounds with `id`; starts stopped kept ones from the top.
    void Resume(int id);
    /// Moves the volume of the sounds with `id` to `volume` over `seconds` (waits while stopped).
    void FadeSound(int id, float volume, float seconds, Ease ease = Ease::Linear);
    void SetSoundVolume(int id, float volume) { FadeSound(id, volume, 0.0f); }
    bool IsPlaying(int id);
    bool IsPaused(int id);
    bool IsVoicePlaying(VoiceHandle voice);
    /// Current volume of the first sound with `id`, -1 when none.
    float SoundVolume(int id);

    // Playlist channels (numbered apart from sound ids).
    void PlayPlaylist(int channel, const std::vector<std::string>& clips, const PlaylistParams& params = {});
    void StopPlaylist(int channel, float fadeSeconds = 0.0f, Ease ease = Ease::Linear);
    void PausePlaylist(int channel);
    void ResumePlaylist(int channel);
    void FadePlaylist(int channel, float volume, float seconds, Ease ease = Ease::Linear);
    bool IsPlaylistPlaying(int channel);
    /// Index in the list given to PlayPlaylist of the clip playing; -1 when none.
    int PlaylistIndex(int channel);

    // Tracks. Volumes are linear gains; a muted track is silent and keeps its volume.
    void MuteTrack(AudioTrack track) { SetTrackMuted(track, true); }
    void UnmuteTrack(AudioTrack track) { SetTrackMuted(track, false); }
    void SetTrackMuted(AudioTrack track, bool muted);
    bool IsMuted(AudioTrack track);
    void SetTrackVolume(AudioTrack track, float volume);
    void FadeTrack(AudioTrack track, float volume, float seconds, Ease ease = Ease::Linear);
    float TrackVolume(AudioTrack track);
    void SetMasterVolume(float volume) { SetTrackVolume(AudioTrack::Master, volume); }
    void SetMaxVoices(int maxVoices);

    // Output and time.
    /// Switches output; one that fails to start is replaced by the null output, with a warning.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    std::string OutputName() const { return output_->Name(); }
    /// Advances an output that does not pull itself by `realSeconds` (time moves, nothing is mixed).
    void Update(float realSeconds);
    /// Mixes the next `frames` frames into `interleaved` (what an output pulls).
    void Render(float* interleaved, int frames);
    /// Seconds of audio mixed so far.
    double MixerSeconds();

private:
    using Command = std::function<void(AudioMixer&)>;
    void Post(Command command);
    void DrainLocked();
    template <class Fn>
    auto Query(Fn&& fn) {
        std::lock_guard lock(mixMutex_);
        DrainLocked();
        return fn(static_cast<const AudioMixer&>(mixer_));
    }

    Engine* engine_ = nullptr;
    HookId hook_ = 0;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    /// Music loops still being synthesized off the main thread (PreloadClips).
    std::map<std::string, std::shared_future<AudioClipPtr>, std::less<>> pending_;

    std::mutex queueMutex_;
    std::vector<Command> queue_;

    std::mutex mixMutex_;  // guards mixer_ and draining_
    AudioMixer mixer_;
    std::vector<Command> draining_;

    std::unique_ptr<AudioOutput> output_;
    VoiceHandle nextVoice_ = 1;
    double owedFrames_ = 0;
};

}  // namespace lumen
