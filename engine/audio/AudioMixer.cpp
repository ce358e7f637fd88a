/*
 * Mixes voices into interleaved stereo, chunk by chunk, and can also move the same state forward
 * without producing sound. Requests to stop, pause or fade mostly set states and ramp targets;
 * Render or Skip then carries them out and finishes voices whose ramps or clips have ended. A
 * playlist is one voice whose clip is swapped at each end, tied to its channel by the voice
 * handle. Finished voices stay in the list until Prune, so no Voice pointer or reference may be
 * kept across that call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace lumen {

namespace {
// Ids reach only plain sounds: a voice with a channel belongs to a playlist and is controlled
// through that channel.
bool Addressed(int voiceId, int channel, int id) { return id != NoSoundId && channel < 0 && voiceId == id; }
}  // namespace

// Returns the level before the step, then moves at most 1/DeclickFrames toward the target, so a
// full opening or closing takes DeclickFrames frames and is heard as a short ramp, not a click.
float AudioMixer::Gate::Next() {
    float current = value;
    constexpr float step = 1.0f / static_cast<float>(DeclickFrames);
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
    return current;
}

void AudioMixer::Gate::Skip(int64_t frames) {
    float delta = static_cast<float>(frames) / static_cast<float>(DeclickFrames);
    if (value < target) value = std::min(target, value + delta);
    else if (value > target) value = std::max(target, value - delta);
}

// At least 1, so that SkipVoice moves on. If rounding leaves the product at 10.0001, the plain
// ceiling would be 11; with the slack it is 10.
int64_t AudioMixer::Gate::FramesToClose() const {
    // Slack for float steps: the value lands on 0 at the last of them.
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(value * DeclickFrames - 1e-3f)));
}

AudioMixer::AudioMixer(int maxVoices) : maxVoices_(std::max(1, maxVoices)) {
    gains_.resize(static_cast<size_t>(AudioTrackCount) * ChunkFrames);
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (int done = 0; done < frames;) {
        int n = std::min(ChunkFrames, frames - done);
        float* master = gains_.data();
        Track& m = tracks_[0];
        // Row 0 holds the master gain and must be filled first, because the other rows are
        // multiplied by it. One gain per frame keeps fades and mutes smooth inside a chunk.
        for (int k = 0; k < n; ++k) master[k] = m.volume.Next() * m.mute.Next();
        for (int t = 1; t < AudioTrackCount; ++t) {
            Track& tr = tracks_[t];
            float* g = gains_.data() + static_cast<size_t>(t) * ChunkFrames;
            for (int k = 0; k < n; ++k) g[k] = tr.volume.Next() * tr.mute.Next() * master[k];
        }
        for (size_t i = 0; i < voices_.size(); ++i) {
            Voice& v = voices_[i];
            if (v.state == VoiceState::Paused || v.state == VoiceState::Stopped) continue;
            RenderVoice(v, out + static_cast<size_t>(done) * 2, n,
                        gains_.data() + static_cast<size_t>(v.track) * ChunkFrames);
        }
        done += n;
    }
    framesRendered_ += frames;
    Prune();
}

// Adds the voice to `out` until the frames run out or the voice ends or pauses. Samples are
// interpolated linearly: position 10.25 gives three quarters of frame 10 and one quarter of frame
// 11.
void AudioMixer::RenderVoice(Voice& v, float* out, int frames, const float* trackGain) {
    for (int k = 0; k < frames; ++k) {
        // Looked up again for each frame, because Advance can switch a playlist voice to another
        // clip.
        const AudioClip& c = *v.clip;
        float g = v.volume.Next() * v.gate.Next() * trackGain[k];
        int64_t i = static_cast<int64_t>(v.pos);
        float frac = static_cast<float>(v.pos - static_cast<double>(i));
        float l = c.Left(i), r = c.Right(i);
        if (frac > 0) {
            int64_t j = i + 1;
            // A loop blends its last frame into its first; otherwise the last frame is held, which
            // avoids reading past the end.
            if (j >= c.Frames()) j = v.loop ? 0 : i;
            l += (c.Left(j) - l) * frac;
            r += (c.Right(j) - r) * frac;
        }
        out[2 * k] += l * g;
        out[2 * k + 1] += r * g;
        v.pos += v.pitch;
        if (v.pos >= static_cast<double>(c.Frames()) && !Advance(v)) {
            Finish(v);
            return;
        }
        if (v.state == VoiceState::Pausing && v.gate.value <= 0) {
            v.state = VoiceState::Paused;
            return;
        }
        // A fading stop ends with its volume fade, a plain stop when the gate has closed.
        if (v.state == VoiceState::Stopping && (v.fadeStop ? !v.volume.Active() : v.gate.value <= 0)) {
            Finish(v);
            return;
        }
    }
}

void AudioMixer::Skip(int64_t frames) {
    if (frames <= 0) return;
    for (auto& t : tracks_) {
        t.volume.Skip(frames);
        t.mute.Skip(frames);
    }
    for (size_t i = 0; i < voices_.size(); ++i) SkipVoice(voices_[i], frames);
    framesRendered_ += frames;
    Prune();
}

// Jumps from event to event instead of frame to frame: each step goes to the nearest of clip end,
// closed gate, finished fade or the frames asked for. With 100 clip frames left at pitch 1.5, the
// end is ceil(66.7) = 67 output frames away.
void AudioMixer::SkipVoice(Voice& v, int64_t frames) {
    constexpr int64_t Never = INT64_MAX;
    while (frames > 0 && v.state != VoiceState::Paused && v.state != VoiceState::Stopped) {
        const double left = static_cast<double>(v.clip->Frames()) - v.pos;
        const int64_t toEnd = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(left / v.pitch)));
        const bool gateCloses =
            v.state == VoiceState::Pausing || (v.state == VoiceState::Stopping && !v.fadeStop);
        const int64_t toGate = gateCloses ? v.gate.FramesToClose() : Never;
        const int64_t toFade = v.state == VoiceState::Stopping && v.fadeStop ? std::max<int64_t>(1, v.volume.Remaining())
                                                                              : Never;
        const int64_t step = std::min({frames, toEnd, toGate, toFade});
        v.pos += static_cast<double>(step) * v.pitch;
        v.volume.Skip(step);
        v.gate.Skip(step);
        frames -= step;
        if (step == toEnd && !Advance(v)) {
            Finish(v);
            return;
        }
        if (step == toGate && v.state == VoiceState::Pausing) {
            // The slack in FramesToClose can leave a tiny rest, which is cleared here.
            v.gate.value = 0;
            v.state = VoiceState::Paused;
            return;
        }
        if (v.state == VoiceState::Stopping && (step == toGate || step == toFade)) {
            Finish(v);
            return;
        }
    }
}

bool AudioMixer::Advance(Voice& v) {
    const double length = static_cast<double>(v.clip->Frames());
    if (v.channel >= 0) {
        auto it = playlists_.find(v.channel);
        // A voice whose channel now belongs to a newer playlist must not step through that one's
        // order.
        if (it == playlists_.end() || it->second.voice != v.handle) return false;
        Playlist& p = it->second;
        if (++p.step >= p.order.size()) {
            if (!p.loop) return false;
            int last = p.order.back();
            p.step = 0;
            if (p.shuffle) Shuffle(p, last);
        }
        // The overshoot carries over so that clips join without a gap: 1000.5 in a clip of 1000
        // frames begins the next at 0.5.
        v.pos -= length;
        v.clip = p.clips[static_cast<size_t>(p.order[p.step])];
        if (v.pos >= static_cast<double>(v.clip->Frames())) v.pos = 0;
        return true;
    }
    if (!v.loop) return false;
    // fmod also covers a jump over several lengths: position 10 in a clip of 3 frames becomes 1.
    v.pos = std::fmod(v.pos, length);
    return true;
}

// Stops at once, without a ramp. A kept voice is rewound and its volume put back to the resting
// level, so Resume can start it afresh.
void AudioMixer::Finish(Voice& v) {
    if (v.channel >= 0) {
        auto it = playlists_.find(v.channel);
        // The channel may already belong to a newer playlist, whose entry must stay.
        if (it != playlists_.end() && it->second.voice == v.handle) playlists_.erase(it);
        v.keep = false;
    }
    v.state = VoiceState::Stopped;
    v.pos = 0;
    v.gate = {};
    if (v.fadeStop || v.keep) v.volume.Set(v.restVolume);
    v.fadeStop = false;
}

void AudioMixer::Prune() {
    std::erase_if(voices_, [](const Voice& v) { return v.state == VoiceState::Stopped && !v.keep; });
}

// A handle chosen by the caller pushes the counter past it, so later ones cannot collide: 40 while
// the counter is at 12 makes the next one 41.
VoiceHandle AudioMixer::NewHandle(VoiceHandle wanted) {
    if (wanted == NoVoice) return nextHandle_++;
    nextHandle_ = std::max(nextHandle_, wanted + 1);
    return wanted;
}

AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) {
    for (auto& v : voices_)
        if (v.handle == handle) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) const {
    for (auto& v : voices_)
        if (v.handle == handle) return &v;
    return nullptr;
}

// Stops counted voices until `limit` is met, lowest priority first and the oldest start among
// equals. Returns false once the weakest one outranks `priority`; an equal one yields, so a new
// sound can replace an old one of the same rank. Victims close through their gates and may still
// sound briefly after the return.
bool AudioMixer::DropDownTo(int limit, int priority) {
    int count = ActiveVoices();
    while (count > limit) {
        Voice* victim = nullptr;
        for (auto& v : voices_) {
            if (!Counted(v)) continue;
            if (!victim || v.priority < victim->priority ||
                (v.priority == victim->priority && v.order < victim->order))
                victim = &v;
        }
        if (!victim || victim->priority > priority) return false;
        BeginStop(*victim, 0, Ease::Linear);
        --count;
    }
    return true;
}

void AudioMixer::Start(Voice& v) {
    v.state = VoiceState::Playing;
    v.pos = 0;
    v.gate = {};
    v.fadeStop = false;
    // Makes this the youngest voice for DropDownTo, also when a kept sound is started again.
    v.order = nextOrder_++;
}

// A stop already under way is left alone, so a second call cannot change its fade. A paused voice
// is already silent and finishes at once.
void AudioMixer::BeginStop(Voice& v, int64_t fadeFrames, Ease ease) {
    switch (v.state) {
        case VoiceState::Stopped:
        case VoiceState::Stopping: return;
        case VoiceState::Paused: Finish(v); return;
        case VoiceState::Playing:
        case VoiceState::Pausing: break;
    }
    // The target, not the current value: a voice stopped midway through a fade from 0.2 to 0.8
    // rests at 0.8.
    v.restVolume = v.volume.Target();
    v.state = VoiceState::Stopping;
    if (fadeFrames > 0) {
        v.fadeStop = true;
        v.volume.FadeTo(0, fadeFrames, ease);
    } else {
        v.gate.target = 0;
    }
}

VoiceHandle AudioMixer::Play(AudioClipPtr clip, SoundParams params, VoiceHandle handle) {
    VoiceHandle h = NewHandle(handle);
    if (!clip || clip->Frames() == 0) return NoVoice;
    Voice v;
    v.handle = h;
    v.id = params.id;
    v.clip = std::move(clip);
    v.track = params.track == AudioTrack::Master ? AudioTrack::Sfx : params.track;
    v.pitch = std::clamp(params.pitch, 0.05f, 8.0f);
    v.loop = params.loop;
    v.keep = params.keep;
    v.priority = std::clamp(params.priority, 0, 256);
    v.volume.Set(params.volume);
    v.restVolume = v.volume.Value();
    // One below the maximum leaves a place for the new voice. Without a place, a kept sound is
    // stored stopped, ready for Resume; any other is dropped, although its handle is still
    // returned.
    bool room = DropDownTo(maxVoices_ - 1, v.priority);
    Prune();
    if (room) Start(v);
    else v.state = VoiceState::Stopped;
    if (room || v.keep) voices_.push_back(std::move(v));
    return h;
}

// Registers a sound without starting it or making room for it; Resume does both later.
VoiceHandle AudioMixer::Add(AudioClipPtr clip, SoundParams params, VoiceHandle handle) {
    VoiceHandle h = NewHandle(handle);
    if (!clip || clip->Frames() == 0) return NoVoice;
    params.keep = true;
    Voice v;
    v.handle = h;
    v.id = params.id;
    v.clip = std::move(clip);
    v.track = params.track == AudioTrack::Master ? AudioTrack::Sfx : params.track;
    v.pitch = std::clamp(params.pitch, 0.05f, 8.0f);
    v.loop = params.loop;
    v.keep = true;
    v.priority = std::clamp(params.priority, 0, 256);
    v.volume.Set(params.volume);
    v.restVolume = v.volume.Value();
    v.state = VoiceState::Stopped;
    voices_.push_back(std::move(v));
    return h;
}

void AudioMixer::Stop(int id, int64_t fadeFrames, Ease ease) {
    for (auto& v : voices_)
        if (Addressed(v.id, v.channel, id)) BeginStop(v, fadeFrames, ease);
    Prune();
}

void AudioMixer::StopVoice(VoiceHandle handle, int64_t fadeFrames, Ease ease) {
    if (Voice* v = Find(handle)) BeginStop(*v, fadeFrames, ease);
    Prune();
}

void AudioMixer::Forget(int id) {
    for (auto& v : voices_) {
        if (!Addressed(v.id, v.channel, id)) continue;
        BeginStop(v, 0, Ease::Linear);
        // A voice already stopped now goes in the Prune below, a sounding one after its gate has
        // closed.
        v.keep = false;
    }
    Prune();
}

void AudioMixer::Pause(int id) {
    for (auto& v : voices_)
        if (Addressed(v.id, v.channel, id) && v.state == VoiceState::Playing) {
            v.state = VoiceState::Pausing;
            v.gate.target = 0;
        }
}

// Undoes a pause, calls back a kept sound that is stopping, or starts a stopped one from the
// beginning if DropDownTo finds room.
void AudioMixer::Resume(int id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!Addressed(v.id, v.channel, id)) continue;
        switch (v.state) {
            case VoiceState::Playing: break;
            case VoiceState::Pausing:
            case VoiceState::Paused:
                v.state = VoiceState::Playing;
                v.gate.target = 1;
                break;
            case VoiceState::Stopping:
                if (!v.keep) break;
                // A kept sound asked back while fading out carries on from where it is.
                v.state = VoiceState::Playing;
                v.gate.target = 1;
                if (v.fadeStop) v.volume.FadeTo(v.restVolume, DeclickFrames, Ease::Linear);
                v.fadeStop = false;
                break;
            case VoiceState::Stopped: {
                int priority = v.priority;
                if (!DropDownTo(maxVoices_ - 1, priority)) break;
                Start(voices_[i]);  // DropDownTo never moves voices, so the reference holds
                break;
            }
        }
    }
    Prune();
}

void AudioMixer::FadeSound(int id, float volume, int64_t frames, Ease ease) {
    for (auto& v : voices_) {
        // A fading stop is left out, because a new fade would replace the one that ends it.
        if (!Addressed(v.id, v.channel, id) || v.fadeStop) continue;
        v.volume.FadeTo(volume, frames, ease);
        v.restVolume = v.volume.Target();
    }
}

bool AudioMixer::IsPlaying(int id) const {
    for (auto& v : voices_)
        if (Addressed(v.id, v.channel, id) && v.state == VoiceState::Playing) return true;
    return false;
}

bool AudioMixer::IsPaused(int id) const {
    for (auto& v : voices_)
        if (Addressed(v.id, v.channel, id) &&
            (v.state == VoiceState::Paused || v.state == VoiceState::Pausing))
            return true;
    return false;
}

bool AudioMixer::IsVoicePlaying(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v && v->state == VoiceState::Playing;
}

double AudioMixer::VoicePosition(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v && v->state != VoiceState::Stopped ? v->pos : -1.0;
}

// Answers for the first voice with this id, even a kept one that is stopped.
float AudioMixer::SoundVolume(int id) const {
    for (auto& v : voices_)
        if (Addressed(v.id, v.channel, id)) return v.volume.Value();
    return -1.0f;
}

AudioClipPtr AudioMixer::SoundClip(int id) const {
    for (auto& v : voices_)
        if (Addressed(v.id, v.channel, id)) return v.clip;
    return nullptr;
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return Counted(v); }));
}

void AudioMixer::SetMaxVoices(int maxVoices) {
    maxVoices_ = std::max(1, maxVoices);
    // Voice priorities are clamped to 256, so INT_MAX lets any counted voice be stopped.
    DropDownTo(maxVoices_, INT_MAX);
    Prune();
}

void AudioMixer::Shuffle(Playlist& p, int avoidFirst) {
    auto& o = p.order;
    for (size_t i = o.size(); i > 1; --i)
        std::swap(o[i - 1], o[static_cast<size_t>(p.random.RangeInt(0, static_cast<int>(i)))]);
    // If the first entry would repeat the clip just played, it trades places with a random later
    // one: with 4 entries the draw of 0 to 2 gives slot 1 to 3. An `avoidFirst` of -1 matches no
    // index.
    if (o.size() > 1 && o[0] == avoidFirst)
        std::swap(o[0], o[1 + static_cast<size_t>(p.random.RangeInt(0, static_cast<int>(o.size()) - 1))]);
}

// Replaces whatever the channel plays. The old voice may still be closing while the new one
// starts; their handles differ, so the old one's end does not remove the new entry. Without a
// usable clip or room for a voice, nothing new starts.
void AudioMixer::PlayPlaylist(int channel, std::vector<AudioClipPtr> clips, const PlaylistParams& params) {
    StopPlaylist(channel);
    std::erase_if(clips, [](const AudioClipPtr& c) { return !c || c->Frames() == 0; });
    if (clips.empty()) return;
    Playlist p;
    p.clips = std::move(clips);
    p.order.resize(p.clips.size());
    std::iota(p.order.begin(), p.order.end(), 0);
    p.shuffle = params.shuffle;
    p.loop = params.loop;
    p.random.Seed(params.seed);
    if (p.shuffle) Shuffle(p, -1);

    Voice v;
    v.handle = NewHandle(NoVoice);
    v.channel = channel;
    v.clip = p.clips[static_cast<size_t>(p.order[0])];
    v.track = params.track == AudioTrack::Master ? AudioTrack::Music : params.track;
    v.priority = std::clamp(params.priority, 0, 256);
    if (params.fadeInSeconds > 0) {
        v.volume.Set(0);
        v.volume.FadeTo(params.volume, AudioFormat::SecondsToFrames(params.fadeInSeconds), params.fadeInEase);
    } else {
        v.volume.Set(params.volume);
    }
    // The target, since the current value is 0 at the start of a fade-in.
    v.restVolume = v.volume.Target();
    bool room = DropDownTo(maxVoices_ - 1, v.priority);
    Prune();
    if (!room) return;
    Start(v);
    p.voice = v.handle;
    voices_.push_back(std::move(v));
    playlists_[channel] = std::move(p);
}

void AudioMixer::StopPlaylist(int channel, int64_t fadeFrames, Ease ease) {
    auto it = playlists_.find(channel);
    if (it == playlists_.end()) return;
    Voice* v = Find(it->second.voice);
    if (!v) {
        playlists_.erase(it);
        return;
    }
    // A paused voice finishes inside this call, which erases the playlist entry, so `it` must not
    // be used afterwards. Otherwise the entry stays until the voice has ended.
    BeginStop(*v, fadeFrames, ease);
    Prune();
}

void AudioMixer::PausePlaylist(int channel) {
    auto it = playlists_.find(channel);
    if (it == playlists_.end()) return;
    if (Voice* v = Find(it->second.voice); v && v->state == VoiceState::Playing) {
        v->state = VoiceState::Pausing;
        v->gate.target = 0;
    }
}

void AudioMixer::ResumePlaylist(int channel) {
    auto it = playlists_.find(channel);
    if (it == playlists_.end()) return;
    if (Voice* v = Find(it->second.voice); v && (v->state == VoiceState::Paused || v->state == VoiceState::Pausing)) {
        v->state = VoiceState::Playing;
        v->gate.target = 1;
    }
}

void AudioMixer::FadePlaylist(int channel, float volume, int64_t frames, Ease ease) {
    auto it = playlists_.find(channel);
    if (it == playlists_.end()) return;
    if (Voice* v = Find(it->second.voice); v && !v->fadeStop) {
        v->volume.FadeTo(volume, frames, ease);
        v->restVolume = v->volume.Target();
    }
}

bool AudioMixer::IsPlaylistPlaying(int channel) const {
    auto it = playlists_.find(channel);
    if (it == playlists_.end()) return false;
    const Voice* v = Find(it->second.voice);
    return v && v->state == VoiceState::Playing;
}

// Counts only usable clips, as PlayPlaylist removes empty ones: given null, A, B without shuffle,
// the index is 0 while A plays.
int AudioMixer::PlaylistIndex(int channel) const {
    auto it = playlists_.find(channel);
    if (it == playlists_.end()) return -1;
    const Voice* v = Find(it->second.voice);
    if (!v || v->state == VoiceState::Stopped) return -1;
    return it->second.order[it->second.step];
}

void AudioMixer::SetTrackVolume(AudioTrack track, float volume) { tracks_[static_cast<size_t>(track)].volume.Set(volume); }

void AudioMixer::FadeTrack(AudioTrack track, float volume, int64_t frames, Ease ease) {
    tracks_[static_cast<size_t>(track)].volume.FadeTo(volume, frames, ease);
}

float AudioMixer::TrackVolume(AudioTrack track) const { return tracks_[static_cast<size_t>(track)].volume.Value(); }

// Muting has its own gate and leaves the volume alone, so fades go on underneath and unmuting
// returns to the level reached by then. The flag changes at once, the sound over DeclickFrames.
void AudioMixer::SetTrackMuted(AudioTrack track, bool muted) {
    Track& t = tracks_[static_cast<size_t>(track)];
    t.muted = muted;
    t.mute.target = muted ? 0.0f : 1.0f;
}

bool AudioMixer::IsTrackMuted(AudioTrack track) const { return tracks_[static_cast<size_t>(track)].muted; }

}  // namespace lumen
