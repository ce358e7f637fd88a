/*
 * Checks AudioMixer by rendering exact numbers of frames and comparing the samples, positions and
 * states that come back. Each test starts with a fresh mixer, plays clips, issues commands and
 * renders on. Rendering or skipping is what moves time, so the frame counts of successive calls
 * add up and decide where in a clip or fade an assertion looks. State queries must reflect a
 * command at once, while the sound may still ramp out, which is why many tests render Declick
 * frames before they demand silence or an exact level.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioTestClips.h"

namespace lumen {
namespace {

using namespace audiotest;

// Length in frames of the short ramp that a mute, a plain stop or a pause puts on the sound.
constexpr int Declick = AudioMixer::DeclickFrames;
constexpr int Second = AudioFormat::SampleRate;

// Loops unless told otherwise, so that a voice in a long render ends because of a stop or an
// eviction and not because its clip ran out.
SoundParams Sound(int id, AudioTrack track = AudioTrack::Sfx, bool loop = true) {
    SoundParams p;
    p.id = id;
    p.track = track;
    p.loop = loop;
    return p;
}

// --- fades ---------------------------------------------------------------------------------

struct TrackFadeCase {
    Ease ease;
    float halfway;  ///< gain at half the duration of a fade from 1 to 0.2
};

class TrackFadeTest : public ::testing::TestWithParam<TrackFadeCase> {};

TEST_P(TrackFadeTest, FollowsItsCurveAndLandsOnTheTarget) {
    AudioMixer mixer;
    mixer.Play(Constant(1.0f, 1000), Sound(1, AudioTrack::Music));
    mixer.FadeTrack(AudioTrack::Music, 0.2f, 3 * Second, GetParam().ease);

    // One frame short of the middle, so NextLeft reads the frame on which half of the fade has
    // elapsed. That read counts as a frame too, hence the second render again leaves one out:
    // 71999 + 1 + 71999 + 1 = 144000 frames, three seconds at 48000 a second.
    RenderFrames(mixer, 3 * Second / 2 - 1);
    EXPECT_NEAR(NextLeft(mixer), GetParam().halfway, 1e-3);
    RenderFrames(mixer, 3 * Second / 2 - 1);
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.2f);
    EXPECT_FLOAT_EQ(mixer.TrackVolume(AudioTrack::Music), 0.2f);
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.2f);  // and stays there
}

// The expected gain is 1 - 0.8 * e(0.5). InCubic has covered 0.125 of the way by then, giving 0.9;
// OutCubic has covered 0.875, giving 0.3; the two symmetric curves stand at 0.5, giving 0.6.
INSTANTIATE_TEST_SUITE_P(Eases, TrackFadeTest,
                         ::testing::Values(TrackFadeCase{Ease::Linear, 0.6f}, TrackFadeCase{Ease::InCubic, 0.9f},
                                           TrackFadeCase{Ease::OutCubic, 0.3f}, TrackFadeCase{Ease::InOutSine, 0.6f}));

TEST(AudioMixerTest, MusicFadedToAFifthMeasuresAFifthOfItsLevel) {
    AudioMixer mixer;
    // A period is 100 frames, so each half-second window holds 240 of them and its RMS does not
    // depend on the phase at which it starts.
    mixer.Play(Sine(480, 4800), Sound(1, AudioTrack::Music));  // whole periods
    double before = Rms(RenderFrames(mixer, Second / 2));
    mixer.FadeTrack(AudioTrack::Music, 0.2f, 3 * Second, Ease::InCubic);
    RenderFrames(mixer, 3 * Second);
    double after = Rms(RenderFrames(mixer, Second / 2));
    EXPECT_NEAR(after / before, 0.2, 0.002);
}

TEST(AudioMixerTest, ElasticFadeNeverTurnsTheGainNegative) {
    AudioMixer mixer;
    mixer.Play(Constant(1.0f, 1000), Sound(1, AudioTrack::Music));
    mixer.SetSoundVolume(1, 0.2f);
    // The gain follows 0.2 + 0.8 * e(t), and an elastic ease-in swings below zero before it rises.
    // A curve value under -0.25 would make the gain negative and flip the clip's sign, so the
    // mixer has to hold it at zero.
    mixer.FadeSound(1, 1.0f, Second, Ease::InElastic);
    auto out = RenderFrames(mixer, Second);
    float lowest = *std::min_element(out.begin(), out.end());
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(lowest, 0.2f);  // it did dip below the start, as the curve does
    EXPECT_FLOAT_EQ(out.back(), 1.0f);
}

TEST(AudioMixerTest, FadingStopEndsSilentAndAKeptSoundComesBackAtItsVolume) {
    AudioMixer mixer;
    SoundParams p = Sound(1, AudioTrack::Music);
    p.keep = true;
    p.volume = 0.5f;
    mixer.Play(Constant(1.0f, 1000), p);
    // Falls from 0.5 to 0 in 4800 frames, about 0.0001 a frame. Since the sound is kept, Resume
    // can bring it back afterwards at its own 0.5 instead of the silence where the fade ended.
    mixer.Stop(1, Second / 10, Ease::Linear);
    EXPECT_FALSE(mixer.IsPlaying(1));
    auto fade = RenderFrames(mixer, Second / 10);
    EXPECT_NEAR(fade[0], 0.5f, 1e-3);
    EXPECT_LT(MaxStep(fade), 1e-3);
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 500)));

    mixer.Resume(1);
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.5f);
}

// --- tracks --------------------------------------------------------------------------------

TEST(AudioMixerTest, MutedTrackIsSilentWhileAnotherSounds) {
    // sfxOnly is the reference: it plays just the effect and is rendered by the same frame counts,
    // so both copies stay in phase. Without that lockstep the exact comparison after the mute
    // would fail.
    AudioMixer both, sfxOnly;
    both.Play(Sine(300, 160), Sound(1, AudioTrack::Music));
    VoiceHandle effect = both.Play(Sine(700, 480, 0.3f), Sound(2, AudioTrack::Sfx));
    sfxOnly.Play(Sine(700, 480, 0.3f), Sound(2, AudioTrack::Sfx));
    RenderFrames(both, 1000);
    RenderFrames(sfxOnly, 1000);

    both.SetTrackMuted(AudioTrack::Music, true);
    EXPECT_TRUE(both.IsTrackMuted(AudioTrack::Music));
    auto tail = RenderFrames(both, Declick);
    EXPECT_LT(MaxStep(tail), 0.08f);  // the mute ramps, it does not click
    RenderFrames(sfxOnly, Declick);
    EXPECT_EQ(RenderFrames(both, 4800), RenderFrames(sfxOnly, 4800));
    EXPECT_GT(Peak(RenderFrames(both, 480)), 0.2f);
    EXPECT_TRUE(both.IsPlaying(1));  // a muted sound keeps playing, just unheard
    EXPECT_TRUE(both.IsVoicePlaying(effect));

    both.Stop(2);
    RenderFrames(both, Declick);
    EXPECT_TRUE(AllZero(RenderFrames(both, 4800)));
    both.SetTrackMuted(AudioTrack::Music, false);
    RenderFrames(both, Declick);
    EXPECT_GT(Peak(RenderFrames(both, 480)), 0.4f);
}

TEST(AudioMixerTest, MasterScalesAndMutesEveryTrack) {
    AudioMixer mixer;
    mixer.Play(Constant(0.25f, 100), Sound(1, AudioTrack::Music));
    mixer.Play(Constant(0.25f, 100), Sound(2, AudioTrack::Sfx));
    mixer.Play(Constant(0.25f, 100), Sound(3, AudioTrack::Ui));
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.75f);
    mixer.SetTrackVolume(AudioTrack::Master, 0.5f);
    mixer.SetTrackVolume(AudioTrack::Ui, 0.0f);
    // The gains multiply: (0.25 + 0.25 + 0) * 0.5. A volume set directly applies from the next
    // frame, whereas a mute needs its ramp rendered first.
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.25f);
    mixer.SetTrackMuted(AudioTrack::Master, true);
    RenderFrames(mixer, Declick);
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 1000)));
}

// --- stop, pause, resume -------------------------------------------------------------------

TEST(AudioMixerTest, StoppedIdIsGoneAndTheOthersPlayOn) {
    AudioMixer mixer;
    mixer.Play(Sine(500, 96 * 5), Sound(7));
    mixer.Play(Sine(500, 96 * 5), Sound(7));  // ids may be shared: both go
    mixer.Play(Constant(0.1f, 100), Sound(8));
    RenderFrames(mixer, 1000);

    mixer.Stop(7);
    EXPECT_FALSE(mixer.IsPlaying(7));
    EXPECT_TRUE(mixer.IsPlaying(8));
    auto tail = RenderFrames(mixer, Declick);
    EXPECT_LT(MaxStep(tail), 0.1f);
    auto after = RenderFrames(mixer, 2000);
    for (float s : after) EXPECT_FLOAT_EQ(s, 0.1f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(AudioMixerTest, NoSoundIdAddressesNothing) {
    AudioMixer mixer;
    // Without an id of its own the effect can be reached only through its voice handle. If Stop or
    // Pause matched NoSoundId, one call would silence every such effect together.
    VoiceHandle effect = mixer.Play(Constant(0.1f, 100), Sound(NoSoundId));
    mixer.Stop(NoSoundId);
    mixer.Pause(NoSoundId);
    EXPECT_TRUE(mixer.IsVoicePlaying(effect));
    EXPECT_FALSE(mixer.IsPlaying(NoSoundId));
}

TEST(AudioMixerTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
    AudioMixer mixer;
    VoiceHandle v = mixer.Play(Index(40000), Sound(3, AudioTrack::Music));
    RenderFrames(mixer, 5000);
    mixer.Pause(3);
    EXPECT_FALSE(mixer.IsPlaying(3));
    EXPECT_TRUE(mixer.IsPaused(3));
    RenderFrames(mixer, Declick);  // fades out while moving on
    double held = mixer.VoicePosition(v);
    EXPECT_DOUBLE_EQ(held, 5000 + Declick);
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 20000)));
    EXPECT_DOUBLE_EQ(mixer.VoicePosition(v), held);

    mixer.Resume(3);
    EXPECT_TRUE(mixer.IsPlaying(3));
    RenderFrames(mixer, Declick);
    // The fade-in has used up Declick frames from the held position, so the next one is held +
    // Declick. A restart would read Declick * IndexScale instead.
    EXPECT_NEAR(NextLeft(mixer), (held + Declick) * IndexScale, 1e-6);
}

TEST(AudioMixerTest, ResumeStartsAStoppedKeptSoundFromTheTop) {
    AudioMixer mixer;
    SoundParams p = Sound(1, AudioTrack::Music);
    p.keep = true;
    // Add registers the sound without starting it; Resume does that. The second round below shows
    // that Stop rewinds, as the position is 3000 again and not a continuation. The handle works
    // across the stop because the sound is kept.
    VoiceHandle v = mixer.Add(Index(10000), p);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 100)));

    for (int round = 0; round < 2; ++round) {
        mixer.Resume(1);
        EXPECT_TRUE(mixer.IsPlaying(1));
        RenderFrames(mixer, 3000);
        EXPECT_DOUBLE_EQ(mixer.VoicePosition(v), 3000);
        mixer.Stop(1);
        RenderFrames(mixer, Declick);
        EXPECT_FALSE(mixer.IsPlaying(1));
    }
    mixer.Forget(1);
    mixer.Resume(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST(AudioMixerTest, OneShotEndsAndLoopWrapsWithoutAGap) {
    AudioMixer mixer;
    VoiceHandle once = mixer.Play(Constant(0.1f, 500), Sound(1, AudioTrack::Sfx, false));
    VoiceHandle looped = mixer.Play(Index(500), Sound(2, AudioTrack::Sfx, true));
    // The output is interleaved, so index 2 * n is the left sample of frame n. One frame more than
    // either clip puts the one-shot's end and the loop's wrap inside a single Render call.
    auto out = RenderFrames(mixer, 501);
    EXPECT_FLOAT_EQ(out[2 * 499], 0.1f + 499 * IndexScale);
    EXPECT_FLOAT_EQ(out[2 * 500], 0.0f);  // the one-shot is over, the loop is back at frame 0
    EXPECT_FALSE(mixer.IsVoicePlaying(once));
    EXPECT_TRUE(mixer.IsVoicePlaying(looped));
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(AudioMixerTest, PitchChangesTheRate) {
    AudioMixer mixer;
    SoundParams p = Sound(1, AudioTrack::Sfx, false);
    p.pitch = 2.0f;
    VoiceHandle v = mixer.Play(Index(1000), p);
    // At pitch 2 an output frame uses up two clip frames, so the 1000 frames last 500: after 10 +
    // 489 the voice stands at 998 and still plays, and one more frame ends it.
    auto out = RenderFrames(mixer, 10);
    EXPECT_NEAR(out[2 * 9], 18 * IndexScale, 1e-7);
    RenderFrames(mixer, 489);
    EXPECT_TRUE(mixer.IsVoicePlaying(v));
    RenderFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsVoicePlaying(v));

    p.pitch = 0.5f;
    mixer.Play(Index(1000), p);
    out = RenderFrames(mixer, 4);
    EXPECT_NEAR(out[2 * 3], 1.5f * IndexScale, 1e-7);  // between frames it interpolates
}

TEST(AudioMixerTest, ClockAdvancesByTheFramesRendered) {
    AudioMixer mixer;
    RenderFrames(mixer, 300);
    RenderFrames(mixer, 1);
    mixer.Skip(99);
    EXPECT_EQ(mixer.FramesRendered(), 400);
}

// Skipping (headless) must leave the mixer exactly where rendering would: same voices at
// the same places, the same fades, playlists on the same clip.
TEST(AudioMixerTest, SkippingMovesOnLikeRendering) {
    AudioMixer rendered, skipped;
    // The same commands go to both mixers. Steps 5 and 6 have no case: time just runs on, which
    // lets the playlist's tail and the 1500-frame track fade finish.
    auto script = [](AudioMixer& m, int step) {
        switch (step) {
            case 0: {
                m.PlayPlaylist(2, {Index(700), Index(300), Index(500)}, {});
                SoundParams p = Sound(1, AudioTrack::Sfx, false);
                p.pitch = 1.5f;
                m.Play(Index(2000), p);
                m.Play(Index(900), Sound(3));
                m.FadeTrack(AudioTrack::Music, 0.2f, 1500, Ease::InCubic);
                break;
            }
            case 1: m.Pause(3); break;
            case 2: m.Stop(1, 400, Ease::OutSine); break;
            case 3: m.Resume(3); break;
            case 4: m.StopPlaylist(2); break;
        }
    };
    // Uneven sizes make events fall inside a chunk. After the third, 1287 frames have passed: the
    // playlist is in its last clip, which began at 1000, and sound 1, stopped at 287 with a fade
    // of 400, ended at 687.
    const int chunks[] = {250, 37, 1000, 96, 5, 700, 1200};
    for (int step = 0; step < 7; ++step) {
        script(rendered, step);
        script(skipped, step);
        RenderFrames(rendered, chunks[step]);
        skipped.Skip(chunks[step]);
        SCOPED_TRACE(step);
        EXPECT_EQ(skipped.IsPlaying(1), rendered.IsPlaying(1));
        EXPECT_EQ(skipped.IsPlaying(3), rendered.IsPlaying(3));
        EXPECT_EQ(skipped.IsPaused(3), rendered.IsPaused(3));
        EXPECT_EQ(skipped.PlaylistIndex(2), rendered.PlaylistIndex(2));
        EXPECT_EQ(skipped.ActiveVoices(), rendered.ActiveVoices());
        EXPECT_FLOAT_EQ(skipped.TrackVolume(AudioTrack::Music), rendered.TrackVolume(AudioTrack::Music));
        EXPECT_NEAR(skipped.SoundVolume(1), rendered.SoundVolume(1), 1e-6);
    }
    // By now only sound 3 is left, and its index clip turns the sample into a position. The
    // tolerance is a tenth of IndexScale, so a drift of a single frame would show.
    EXPECT_NEAR(NextLeft(skipped), NextLeft(rendered), 1e-6);
}

// --- playlists -----------------------------------------------------------------------------

class AudioPlaylistTest : public ::testing::Test {
protected:
    // Distinct levels tell which clip is sounding, and the lengths put the ends of the clips at
    // frames 1000, 1500 and 2200.
    std::vector<AudioClipPtr> clips{Constant(0.1f, 1000, "a"), Constant(0.2f, 500, "b"), Constant(0.3f, 700, "c")};
    AudioMixer mixer;
};

TEST_F(AudioPlaylistTest, PlaysInOrderWithoutAGapAndLoops) {
    mixer.PlayPlaylist(2, clips, {});
    EXPECT_TRUE(mixer.IsPlaylistPlaying(2));
    EXPECT_EQ(mixer.PlaylistIndex(2), 0);
    auto out = RenderFrames(mixer, 2201);
    EXPECT_FLOAT_EQ(out[2 * 999], 0.1f);
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.2f);
    EXPECT_FLOAT_EQ(out[2 * 1499], 0.2f);
    EXPECT_FLOAT_EQ(out[2 * 1500], 0.3f);
    EXPECT_FLOAT_EQ(out[2 * 2200], 0.1f);
    EXPECT_EQ(mixer.PlaylistIndex(2), 0);
    EXPECT_FALSE(mixer.IsPlaying(2));  // channels are not sound ids
}

TEST_F(AudioPlaylistTest, WithoutLoopTheChannelEndsAfterTheLastClip) {
    PlaylistParams p;
    p.loop = false;
    mixer.PlayPlaylist(2, clips, p);
    RenderFrames(mixer, 2199);
    EXPECT_EQ(mixer.PlaylistIndex(2), 2);
    RenderFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaylistPlaying(2));
    EXPECT_EQ(mixer.PlaylistIndex(2), -1);
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 100)));
}

TEST_F(AudioPlaylistTest, ShuffleIsSeededAndEachPassPlaysEveryClipOnce) {
    std::vector<AudioClipPtr> many;
    for (int i = 0; i < 6; ++i) many.push_back(Constant(0.1f, 100, "clip" + std::to_string(i)));
    auto order = [&](uint64_t seed) {
        AudioMixer m;
        PlaylistParams p;
        p.shuffle = true;
        p.seed = seed;
        m.PlayPlaylist(5, many, p);
        std::vector<int> played;
        // A clip lasts 100 frames, so each round notes the current clip and then plays it to its
        // end; 24 rounds make four passes.
        for (int i = 0; i < 6 * 4; ++i) {
            played.push_back(m.PlaylistIndex(5));
            RenderFrames(m, 100);
        }
        return played;
    };
    auto played = order(42);
    EXPECT_EQ(played, order(42));
    for (int pass = 0; pass < 4; ++pass) {
        std::set<int> seen(played.begin() + pass * 6, played.begin() + pass * 6 + 6);
        EXPECT_EQ(seen.size(), 6u) << "pass " << pass;
        // The clip that ended a pass must not open the next one, or it would be heard twice in a
        // row.
        if (pass > 0) EXPECT_NE(played[static_cast<size_t>(pass * 6)], played[static_cast<size_t>(pass * 6 - 1)]);
    }
    bool differs = false;
    for (uint64_t seed = 1; seed < 5 && !differs; ++seed) differs = order(seed) != played;
    EXPECT_TRUE(differs);
}

TEST_F(AudioPlaylistTest, StopFadesOutAndPauseHolds) {
    mixer.PlayPlaylist(2, clips, {});
    RenderFrames(mixer, 100);
    mixer.PausePlaylist(2);
    RenderFrames(mixer, Declick);
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 5000)));
    EXPECT_EQ(mixer.PlaylistIndex(2), 0);
    mixer.ResumePlaylist(2);
    EXPECT_TRUE(mixer.IsPlaylistPlaying(2));
    RenderFrames(mixer, Declick);

    mixer.StopPlaylist(2, 480, Ease::Linear);
    EXPECT_FALSE(mixer.IsPlaylistPlaying(2));  // stopping counts as stopped at once
    auto fade = RenderFrames(mixer, 480);
    EXPECT_LT(fade.back(), 0.01f);
    EXPECT_FALSE(mixer.IsPlaylistPlaying(2));
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 1000)));
}

TEST_F(AudioPlaylistTest, PlayingAChannelAgainReplacesIt) {
    mixer.PlayPlaylist(2, clips, {});
    RenderFrames(mixer, 1200);
    // The channel was 200 frames into its second clip, whose voice now rings out for Declick
    // frames. A list without a usable clip, as further down, also replaces what plays and leaves
    // the channel stopped.
    mixer.PlayPlaylist(2, {clips[2]}, {});
    RenderFrames(mixer, Declick);  // the old clip's tail
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.3f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.PlayPlaylist(2, {nullptr}, {});
    EXPECT_FALSE(mixer.IsPlaylistPlaying(2));
}

TEST_F(AudioPlaylistTest, FadeInStartsSilent) {
    PlaylistParams p;
    p.fadeInSeconds = 0.01f;
    mixer.PlayPlaylist(2, clips, p);
    auto out = RenderFrames(mixer, 480);
    EXPECT_LT(out[0], 0.001f);
    EXPECT_FLOAT_EQ(out[2 * 479], 0.1f);
}

// --- priority ------------------------------------------------------------------------------

TEST(AudioMixerTest, WhenVoicesRunOutTheLowestPriorityGoes) {
    AudioMixer mixer(3);
    auto play = [&](int priority) {
        SoundParams p = Sound(priority);
        p.priority = priority;
        return mixer.Play(Constant(0.1f, 1000), p);
    };
    VoiceHandle high = play(200), low = play(50), mid = play(100);
    // Three voices are the limit. 128 pushes out 50, 10 loses against the rest and is itself
    // dropped, and the second 100 pushes out the first. That leaves 200, 128 and 100.
    VoiceHandle newcomer = play(128);
    EXPECT_FALSE(mixer.IsVoicePlaying(low));
    for (VoiceHandle v : {high, mid, newcomer}) EXPECT_TRUE(mixer.IsVoicePlaying(v));

    VoiceHandle weakest = play(10);  // lower than all: it is the one dropped
    EXPECT_FALSE(mixer.IsVoicePlaying(weakest));
    EXPECT_TRUE(mixer.IsVoicePlaying(mid));

    VoiceHandle equal = play(100);  // ties drop the oldest
    EXPECT_FALSE(mixer.IsVoicePlaying(mid));
    EXPECT_TRUE(mixer.IsVoicePlaying(equal));
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    RenderFrames(mixer, Declick);
    EXPECT_FLOAT_EQ(NextLeft(mixer), 0.3f);
}

TEST(AudioMixerTest, MusicOutlastsABurstOfEffects) {
    AudioMixer mixer(4);
    mixer.PlayPlaylist(2, {Constant(0.1f, 1000)}, {});
    SoundParams menu = Sound(1, AudioTrack::Music);
    menu.priority = MusicPriority;
    menu.keep = true;
    mixer.Play(Constant(0.1f, 1000), menu);
    // Playlist and menu music hold two of the four voices, so each further effect pushes out the
    // oldest effect. Of ids 10 to 29 the last two survive, hence 29 plays and 27 does not.
    for (int i = 0; i < 20; ++i) mixer.Play(Constant(0.1f, 1000), Sound(10 + i));
    EXPECT_TRUE(mixer.IsPlaylistPlaying(2));
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(29));
    EXPECT_FALSE(mixer.IsPlaying(27));
    EXPECT_EQ(mixer.ActiveVoices(), 4);
}

TEST(AudioMixerTest, LoweringTheVoiceLimitDropsTheLowest) {
    AudioMixer mixer;
    for (int i = 0; i < 5; ++i) {
        SoundParams p = Sound(i);
        p.priority = 100 + i;
        mixer.Play(Constant(0.1f, 1000), p);
    }
    // Priorities run from 100 to 104, so a limit of two keeps ids 3 and 4. The surplus leaves the
    // count at once, without a render.
    mixer.SetMaxVoices(2);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    EXPECT_TRUE(mixer.IsPlaying(3));
    EXPECT_TRUE(mixer.IsPlaying(4));
}

TEST(AudioMixerTest, EmptyOrMissingClipPlaysNothing) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.Play(nullptr, Sound(1)), NoVoice);
    EXPECT_EQ(mixer.Play(Constant(0.1f, 0), Sound(1)), NoVoice);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(AllZero(RenderFrames(mixer, 10)));
}

}  // namespace
}  // namespace lumen
