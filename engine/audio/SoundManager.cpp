/*
 * Turns game-thread calls into closures that are queued and later run on the mixer, in the order
 * they were posted. Clips are looked up by name on the calling thread first, so a command carries
 * a clip pointer and the mixer works without names. Whichever comes next of Render, an Update that
 * owes frames, or a query takes mixMutex_ and drains the queue before touching the mixer. The
 * locks nest in one order, mixMutex_ then queueMutex_, and the queue lock is held just for a push
 * or a swap.
 */
#include "engine/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"

namespace lumen {
namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kSynthOffThread = false;
#else
constexpr bool kSynthOffThread = true;
#endif
}  // namespace

namespace {
int64_t Frames(float seconds) { return AudioFormat::SecondsToFrames(seconds); }
}  // namespace

// Delegates first, so the mixer and the null output exist before the hook can fire. The hook
// captures `this`, and the destructor calls back into the engine, so the engine must outlive the
// manager.
SoundManager::SoundManager(Engine& engine) : SoundManager() {
    engine_ = &engine;
    hook_ = engine.AddHook(StepPhase::EndOfStep, [this] { Update(engine_->time().unscaledDeltaTime); });
}

SoundManager::SoundManager(int maxVoices) : mixer_(maxVoices), output_(std::make_unique<NullAudioOutput>()) {
    output_->Start([this](float* out, int frames) { Render(out, frames); });
}

// The output stops before any member is destroyed, because its callback uses the mixer and both
// locks. A standalone manager has no engine and so no hook to remove.
SoundManager::~SoundManager() {
    output_->Stop();
    if (engine_) engine_->RemoveHook(hook_);
}

// Replacing a clip affects later lookups; commands already queued hold their own pointer to the
// old one. Clip() searches this map first, so a clip added here wins over a loop of the same name
// still being synthesized.
void SoundManager::AddClip(const std::string& name, AudioClipPtr clip) { clips_[name] = std::move(clip); }

AudioClipPtr SoundManager::Clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (auto pending = pending_.find(name); pending != pending_.end()) {
        // Blocks until the worker has finished. The pointer is copied out before the erase
        // destroys the future that holds it.
        AudioClipPtr clip = pending->second.get();
        pending_.erase(pending);
        clips_.emplace(std::string(name), clip);
        return clip;
    }
    AudioClipPtr clip = SynthClips::Make(name);
    if (!clip) Log::Warning("Sound clip not found: " + std::string(name));
    clips_.emplace(std::string(name), clip);  // an unknown name is remembered, so it warns once
    return clip;
}

// Calling this again is harmless, as names found in either map are skipped. Futures from
// std::async wait when their last reference goes, so destroying the manager while loops are
// pending waits for them to finish.
void SoundManager::PreloadClips() {
    for (std::string_view name : SynthClips::Names()) {
        if (clips_.count(name) || pending_.count(name)) continue;
        // The loops take tens of milliseconds; the first frame should not wait for them. A
        // browser build without threads makes them here like the rest.
        if (kSynthOffThread && name.rfind("music_", 0) == 0)
            pending_.emplace(std::string(name),
                             std::async(std::launch::async, [n = std::string(name)] { return SynthClips::Make(n); }).share());
        else
            Clip(name);
    }
}

// Takes the queue lock alone, so a command never waits for a block being mixed.
void SoundManager::Post(Command command) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(command));
}

// The caller must hold mixMutex_. Commands run after the queue lock is released, so the game
// thread can go on posting while they are applied.
void SoundManager::DrainLocked() {
    {
        std::lock_guard lock(queueMutex_);
        // The previous drain cleared draining_ but kept its capacity, so the two vectors trade
        // storage and posting seldom has to allocate.
        std::swap(queue_, draining_);
    }
    for (auto& command : draining_) command(mixer_);
    draining_.clear();
}

// The id, loop and keep fields stay at their defaults, so the play can be addressed later just by
// its voice handle.
VoiceHandle SoundManager::PlaySound(std::string_view clip, AudioTrack track, float volume, float pitch, int priority) {
    SoundParams params;
    params.track = track;
    params.volume = volume;
    params.pitch = pitch;
    params.priority = priority;
    return PlaySound(clip, params);
}

VoiceHandle SoundManager::PlaySound(std::string_view clip, const SoundParams& params) {
    AudioClipPtr c = Clip(clip);
    if (!c) return NoVoice;
    // The number is given out here and not by the mixer, so the caller has it at once. A StopVoice
    // posted right after still works, since the queue keeps its order. The first handle is 1, as 0
    // means no voice.
    VoiceHandle voice = nextVoice_++;
    Post([c, params, voice](AudioMixer& m) { m.Play(c, params, voice); });
    return voice;
}

void SoundManager::PlayMusic(int id, std::string_view clip, float fadeSeconds, Ease ease, float volume) {
    AudioClipPtr c = Clip(clip);
    if (!c) return;
    VoiceHandle voice = nextVoice_++;
    int64_t frames = Frames(fadeSeconds);
    // What `id` is playing is tested inside the command, once earlier commands have been applied;
    // testing it before posting would miss those still queued.
    Post([c, id, voice, frames, ease, volume](AudioMixer& m) {
        if (m.IsPlaying(id) && m.SoundClip(id) == c) {
            m.FadeSound(id, volume, frames, ease);
            return;
        }
        // Several voices may share an id, so whatever holds this one is dropped before the new
        // loop takes it.
        m.Forget(id);
        SoundParams p;
        p.id = id;
        p.track = AudioTrack::Music;
        p.loop = true;
        p.keep = true;
        p.priority = MusicPriority;
        // Must use the same test as the fade below: a sound started at 0 without a fade would stay
        // silent.
        p.volume = frames > 0 ? 0.0f : volume;
        m.Play(c, p, voice);
        if (frames > 0) m.FadeSound(id, volume, frames, ease);
    });
}

void SoundManager::AddSound(std::string_view clip, const SoundParams& params) {
    AudioClipPtr c = Clip(clip);
    if (!c) return;
    VoiceHandle voice = nextVoice_++;
    Post([c, params, voice](AudioMixer& m) { m.Add(c, params, voice); });
}

// Like the commands below, this copies its arguments into the lambda, which runs after the call
// has returned.
void SoundManager::Stop(int id, float fadeSeconds, Ease ease) {
    int64_t frames = Frames(fadeSeconds);
    Post([=](AudioMixer& m) { m.Stop(id, frames, ease); });
}

void SoundManager::StopVoice(VoiceHandle voice, float fadeSeconds, Ease ease) {
    int64_t frames = Frames(fadeSeconds);
    Post([=](AudioMixer& m) { m.StopVoice(voice, frames, ease); });
}

void SoundManager::Pause(int id) {
    Post([=](AudioMixer& m) { m.Pause(id); });
}

void SoundManager::Resume(int id) {
    Post([=](AudioMixer& m) { m.Resume(id); });
}

void SoundManager::FadeSound(int id, float volume, float seconds, Ease ease) {
    int64_t frames = Frames(seconds);
    Post([=](AudioMixer& m) { m.FadeSound(id, volume, frames, ease); });
}

// As with the other queries, this can wait for a block being mixed, because Query needs the mix
// lock.
bool SoundManager::IsPlaying(int id) {
    return Query([id](const AudioMixer& m) { return m.IsPlaying(id); });
}

bool SoundManager::IsPaused(int id) {
    return Query([id](const AudioMixer& m) { return m.IsPaused(id); });
}

bool SoundManager::IsVoicePlaying(VoiceHandle voice) {
    return Query([voice](const AudioMixer& m) { return m.IsVoicePlaying(voice); });
}

float SoundManager::SoundVolume(int id) {
    return Query([id](const AudioMixer& m) { return m.SoundVolume(id); });
}

void SoundManager::PlayPlaylist(int channel, const std::vector<std::string>& clips, const PlaylistParams& params) {
    std::vector<AudioClipPtr> list;
    for (const auto& name : clips)
        if (AudioClipPtr c = Clip(name)) list.push_back(std::move(c));
    // The command owns its list, so the caller's vector may go away before it runs.
    Post([channel, list = std::move(list), params](AudioMixer& m) { m.PlayPlaylist(channel, list, params); });
}

void SoundManager::StopPlaylist(int channel, float fadeSeconds, Ease ease) {
    int64_t frames = Frames(fadeSeconds);
    Post([=](AudioMixer& m) { m.StopPlaylist(channel, frames, ease); });
}

void SoundManager::PausePlaylist(int channel) {
    Post([=](AudioMixer& m) { m.PausePlaylist(channel); });
}

void SoundManager::ResumePlaylist(int channel) {
    Post([=](AudioMixer& m) { m.ResumePlaylist(channel); });
}

void SoundManager::FadePlaylist(int channel, float volume, float seconds, Ease ease) {
    int64_t frames = Frames(seconds);
    Post([=](AudioMixer& m) { m.FadePlaylist(channel, volume, frames, ease); });
}

bool SoundManager::IsPlaylistPlaying(int channel) {
    return Query([channel](const AudioMixer& m) { return m.IsPlaylistPlaying(channel); });
}

int SoundManager::PlaylistIndex(int channel) {
    return Query([channel](const AudioMixer& m) { return m.PlaylistIndex(channel); });
}

void SoundManager::SetTrackMuted(AudioTrack track, bool muted) {
    Post([=](AudioMixer& m) { m.SetTrackMuted(track, muted); });
}

bool SoundManager::IsMuted(AudioTrack track) {
    return Query([track](const AudioMixer& m) { return m.IsTrackMuted(track); });
}

void SoundManager::SetTrackVolume(AudioTrack track, float volume) {
    Post([=](AudioMixer& m) { m.SetTrackVolume(track, volume); });
}

void SoundManager::FadeTrack(AudioTrack track, float volume, float seconds, Ease ease) {
    int64_t frames = Frames(seconds);
    Post([=](AudioMixer& m) { m.FadeTrack(track, volume, frames, ease); });
}

float SoundManager::TrackVolume(AudioTrack track) {
    return Query([track](const AudioMixer& m) { return m.TrackVolume(track); });
}

void SoundManager::SetMaxVoices(int maxVoices) {
    Post([=](AudioMixer& m) { m.SetMaxVoices(maxVoices); });
}

// Only the output changes: the mixer and the queued commands are kept, so sounds carry on from
// where they were. Passing null selects the null output.
void SoundManager::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Stopped outside the mix lock: a device's Stop waits for its callback, which takes it.
    output_->Stop();
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    // The leftover fraction of a frame belonged to the old output's time.
    owedFrames_ = 0;
    auto pull = [this](float* out, int frames) { Render(out, frames); };
    // The name is read for the warning before the failed output is replaced. The second Start
    // needs no check, as the null output's returns true.
    if (!output_->Start(pull)) {
        Log::Warning("Audio output " + output_->Name() + " could not start; sound goes to the null output");
        output_ = std::make_unique<NullAudioOutput>();
        output_->Start(pull);
    }
}

void SoundManager::Update(float realSeconds) {
    // An output that pulls itself moves time through Render, so advancing here as well would count
    // it twice.
    if (output_->PullsItself() || realSeconds <= 0) return;
    owedFrames_ += static_cast<double>(realSeconds) * AudioFormat::SampleRate;
    // Seconds arrive as floats (1/60 is not exact); a thousandth of a frame of slack keeps
    // whole-frame steps from losing a frame to rounding.
    auto frames = static_cast<int64_t>(std::floor(owedFrames_ + 1e-3));
    // The fraction is carried over: steps owing 800.4 frames each skip 800, 800, then 801. The
    // slack can leave a tiny debt, as 799.9995 owed skips 800 and leaves -0.0005 for the next step
    // to make up.
    owedFrames_ -= static_cast<double>(frames);
    if (frames <= 0) return;
    std::lock_guard lock(mixMutex_);
    DrainLocked();
    mixer_.Skip(frames);  // nobody hears it: keep time exact, skip the mixing
}

// Queued commands take effect at the first frame of the block. The lock is held for the whole mix,
// so large blocks make queries wait longer.
void SoundManager::Render(float* interleaved, int frames) {
    std::lock_guard lock(mixMutex_);
    DrainLocked();
    mixer_.Render(interleaved, frames);
}

double SoundManager::MixerSeconds() {
    return Query([](const AudioMixer& m) { return AudioFormat::FramesToSeconds(m.FramesRendered()); });
}

}  // namespace lumen
