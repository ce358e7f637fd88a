/*
 * Exercises SoundManager as a game uses it: clips are registered by name, then played, faded,
 * stopped and queried through ids, voice handles and playlist channels, with durations in seconds.
 * Audio time advances in one of three ways: a test renders frames itself, Update or engine steps
 * drive the null output, or an installed output pulls from its own thread. Whichever is in use, an
 * answer must reflect the commands issued before it.
 */
#include "engine/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/AudioTestClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lumen {
namespace {

using namespace audiotest;

constexpr int Declick = AudioMixer::DeclickFrames;
constexpr int MenuId = 1;       // the menu music's sound id
constexpr int LevelChannel = 2;  // the level music's playlist channel

// Overloads of the mixer helpers in the shared test header, so that the same calls read samples
// from a SoundManager.
std::vector<float> RenderFrames(SoundManager& sound, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    sound.Render(out.data(), frames);
    return out;
}

float NextLeft(SoundManager& sound) { return RenderFrames(sound, 1)[0]; }

class SoundManagerTest : public ::testing::Test {
protected:
    // At 48000 frames per second "short" lasts exactly 10 ms; the tests on Update and on playlist
    // changes count on that length.
    SoundManagerTest() {
        sound.AddClip("index", Index(40000));
        sound.AddClip("other", Constant(0.3f, 1000));
        sound.AddClip("short", Constant(0.1f, 480));
    }
    SoundManager sound;
};

TEST_F(SoundManagerTest, QueriesSeeTheCommandsBeforeThem) {
    VoiceHandle v = sound.PlaySound("short");
    EXPECT_TRUE(sound.IsVoicePlaying(v));
    sound.PlayMusic(MenuId, "index");
    EXPECT_TRUE(sound.IsPlaying(MenuId));
    sound.Stop(MenuId);
    EXPECT_FALSE(sound.IsPlaying(MenuId));
    sound.MuteTrack(AudioTrack::Sfx);
    EXPECT_TRUE(sound.IsMuted(AudioTrack::Sfx));
    sound.UnmuteTrack(AudioTrack::Sfx);
    EXPECT_FALSE(sound.IsMuted(AudioTrack::Sfx));
    sound.SetTrackVolume(AudioTrack::Music, 0.0f);
    EXPECT_FLOAT_EQ(sound.TrackVolume(AudioTrack::Music), 0.0f);
}

TEST_F(SoundManagerTest, UnknownClipPlaysNothingAndWarnsOnce) {
    LogCapture log;
    // Two plays of the same missing name, one as an effect and one as music, must add up to a
    // single warning.
    EXPECT_EQ(sound.PlaySound("missing"), NoVoice);
    sound.PlayMusic(MenuId, "missing");
    EXPECT_FALSE(sound.IsPlaying(MenuId));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsText("missing"));
}

TEST_F(SoundManagerTest, BuiltInClipsAreMadeOnFirstUse) {
    EXPECT_NE(sound.Clip("button"), nullptr);
    EXPECT_EQ(sound.Clip("button"), sound.Clip("button"));
    VoiceHandle v = sound.PlaySound("button", AudioTrack::Ui);
    EXPECT_GT(Peak(RenderFrames(sound, 4000)), 0.1f);
    EXPECT_FALSE(sound.IsVoicePlaying(v));  // 80 ms are over
}

TEST_F(SoundManagerTest, PlayingTheSameMusicAgainOnlyFadesIt) {
    sound.PlayMusic(MenuId, "index");
    RenderFrames(sound, 1000);
    // The same clip under the same id keeps its place and only starts a fade to 0.5. The next
    // frame is the first of that fade, which has barely lowered the gain, so it still shows frame
    // 1000; a restart would read 0.
    sound.PlayMusic(MenuId, "index", 0.5f, Ease::Linear, 0.5f);
    EXPECT_NEAR(NextLeft(sound), 1000 * IndexScale, 1e-6);  // not restarted

    sound.PlayMusic(MenuId, "other");
    RenderFrames(sound, Declick);  // the index clip's tail
    EXPECT_FLOAT_EQ(NextLeft(sound), 0.3f);
}

TEST_F(SoundManagerTest, MusicFadesInFromSilence) {
    sound.PlayMusic(MenuId, "other", 0.1f, Ease::OutCubic, 0.8f);
    auto out = RenderFrames(sound, AudioFormat::SampleRate / 10);
    EXPECT_LT(out[0], 0.01f);
    EXPECT_FLOAT_EQ(out.back(), 0.3f * 0.8f);
    EXPECT_FLOAT_EQ(sound.SoundVolume(MenuId), 0.8f);
}

TEST_F(SoundManagerTest, MenuMusicStoppedForALevelComesBackFromTheTop) {
    sound.PlayMusic(MenuId, "index");
    RenderFrames(sound, 5000);
    // Leaving for a level: music track down, menu music stopped, level playlist on.
    sound.FadeTrack(AudioTrack::Music, 0.2f, 1.5f, Ease::InCubic);
    sound.Stop(MenuId);
    sound.PlayPlaylist(LevelChannel, {"other"});
    RenderFrames(sound, AudioFormat::SampleRate * 2);
    EXPECT_FALSE(sound.IsPlaying(MenuId));
    EXPECT_TRUE(sound.IsPlaylistPlaying(LevelChannel));
    EXPECT_FLOAT_EQ(NextLeft(sound), 0.3f * 0.2f);

    // Back in the menu.
    sound.StopPlaylist(LevelChannel);
    sound.SetTrackVolume(AudioTrack::Music, 1.0f);
    // The sound's volume is already 1, so this fade has equal start and target and the elastic
    // curve has nothing to scale. Resume then starts the music at frame 0: after Declick frames
    // the next sample is frame Declick, not one near 5000.
    sound.FadeSound(MenuId, 1.0f, 3.0f, Ease::InElastic);
    sound.Resume(MenuId);
    EXPECT_TRUE(sound.IsPlaying(MenuId));
    EXPECT_FALSE(sound.IsPlaylistPlaying(LevelChannel));
    RenderFrames(sound, Declick);
    EXPECT_NEAR(NextLeft(sound), Declick * IndexScale, 1e-6);
}

TEST_F(SoundManagerTest, AddedSoundWaitsForResume) {
    SoundParams p;
    p.id = 0;
    p.track = AudioTrack::Sfx;
    p.loop = true;
    sound.AddSound("other", p);
    EXPECT_FALSE(sound.IsPlaying(0));
    EXPECT_TRUE(AllZero(RenderFrames(sound, 100)));
    sound.Resume(0);
    EXPECT_FLOAT_EQ(NextLeft(sound), 0.3f);
}

TEST_F(SoundManagerTest, SoundSettingsMuteEffectsAndInterfaceButNotMusic) {
    sound.PlayMusic(MenuId, "other");
    sound.PlaySound("other", AudioTrack::Sfx);
    sound.PlaySound("other", AudioTrack::Ui);
    sound.MuteTrack(AudioTrack::Sfx);
    sound.MuteTrack(AudioTrack::Ui);
    RenderFrames(sound, Declick);
    EXPECT_FLOAT_EQ(NextLeft(sound), 0.3f);
    sound.MuteTrack(AudioTrack::Music);
    sound.SetTrackVolume(AudioTrack::Music, 0.0f);
    RenderFrames(sound, Declick);
    EXPECT_TRUE(AllZero(RenderFrames(sound, 500)));
}

TEST_F(SoundManagerTest, PlaylistAdvancesByName) {
    sound.PlayPlaylist(LevelChannel, {"short", "other"});
    EXPECT_EQ(sound.PlaylistIndex(LevelChannel), 0);
    RenderFrames(sound, 480);
    EXPECT_EQ(sound.PlaylistIndex(LevelChannel), 1);
    sound.PausePlaylist(LevelChannel);
    EXPECT_FALSE(sound.IsPlaylistPlaying(LevelChannel));
    sound.ResumePlaylist(LevelChannel);
    EXPECT_TRUE(sound.IsPlaylistPlaying(LevelChannel));
    sound.StopPlaylist(LevelChannel, 0.01f);
    RenderFrames(sound, 480);
    EXPECT_EQ(sound.PlaylistIndex(LevelChannel), -1);
}

TEST_F(SoundManagerTest, UpdateAdvancesTheNullOutputByRealTime) {
    EXPECT_EQ(sound.OutputName(), "null");
    VoiceHandle v = sound.PlaySound("short");  // 10 ms
    sound.Update(0.005f);
    EXPECT_TRUE(sound.IsVoicePlaying(v));
    sound.Update(0.005f);
    EXPECT_FALSE(sound.IsVoicePlaying(v));
    // 59 steps of 800 frames follow the 480 already played. The tolerance is one frame in total,
    // so fractions of a frame have to carry over between calls; dropping them each time could lose
    // up to 59.
    for (int i = 0; i < 59; ++i) sound.Update(1.0f / 60.0f);
    EXPECT_NEAR(sound.MixerSeconds(), 0.01 + 59.0 / 60.0, 1.0 / AudioFormat::SampleRate);
}

TEST(SoundManagerServiceTest, EngineStepsMoveTheMixerClockInRealTime) {
    Engine engine;
    SoundManager& sound = engine.Service<SoundManager>();
    engine.time().timeScale = 0.0f;  // a paused game still plays its music
    // Sixty steps make one second, so the mixer must be fed the unscaled step; the scaled one
    // would leave its clock at 0.
    engine.StepFrames(60);
    EXPECT_NEAR(sound.MixerSeconds(), 1.0, 1.0 / AudioFormat::SampleRate);
}

// Refuses to start yet claims to pull by itself. If it stayed installed, nothing would pull and
// the game loop would not step in either, so the fallback has to replace it as a whole.
class FailingOutput : public AudioOutput {
public:
    bool Start(Pull) override { return false; }
    void Stop() override {}
    bool PullsItself() const override { return true; }
    std::string Name() const override { return "broken"; }
};

TEST_F(SoundManagerTest, OutputThatFailsFallsBackToNull) {
    LogCapture log;
    sound.SetOutput(std::make_unique<FailingOutput>());
    EXPECT_EQ(sound.OutputName(), "null");
    EXPECT_TRUE(log.ContainsText("broken"));
    VoiceHandle v = sound.PlaySound("short");
    sound.Update(0.02f);  // the fallback is driven by the game loop again
    EXPECT_FALSE(sound.IsVoicePlaying(v));
}

// A device thread pulls while the game thread plays, stops and asks: every answer reflects
// the commands before it, and once the output is switched away nothing pulls any more.
class ThreadOutput : public AudioOutput {
public:
    explicit ThreadOutput(std::shared_ptr<std::atomic<int>> pulls) : pulls_(std::move(pulls)) {}
    // Joins the thread before the members it uses go away; destroying a std::thread that is still
    // joinable would also end the program.
    ~ThreadOutput() override { Stop(); }
    bool Start(Pull pull) override {
        // Set before the thread exists, or its loop could see false and end without a single pull.
        running_ = true;
        thread_ = std::thread([this, pull] {
            std::vector<float> buffer(256 * 2);
            while (running_) {
                pull(buffer.data(), 256);
                ++*pulls_;
            }
        });
        return true;
    }
    void Stop() override {
        // The flag has to fall before the join, or the loop would not end and join would block.
        // Once Stop returns no pull is in progress, and a second call finds nothing to join.
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    bool PullsItself() const override { return true; }
    std::string Name() const override { return "thread"; }

private:
    std::shared_ptr<std::atomic<int>> pulls_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

TEST_F(SoundManagerTest, GameThreadAndDeviceThreadShareTheMixer) {
    auto pulls = std::make_shared<std::atomic<int>>(0);
    sound.SetOutput(std::make_unique<ThreadOutput>(pulls));
    EXPECT_EQ(sound.OutputName(), "thread");
    for (int wait = 0; wait < 5000 && *pulls == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(*pulls, 0);
    // Seven ids take turns, so one may be started anew while its previous tail still sounds. There
    // is no wait between command and query, so a query must not depend on the device thread having
    // pulled in the meantime.
    for (int i = 0; i < 2000; ++i) {
        int id = 10 + i % 7;
        sound.PlayMusic(id, "index");
        ASSERT_TRUE(sound.IsPlaying(id));
        sound.PlaySound("short");
        sound.FadeTrack(AudioTrack::Sfx, static_cast<float>(i % 10) / 10.0f, 0.01f);
        sound.Stop(id);
        ASSERT_FALSE(sound.IsPlaying(id));
    }
    sound.SetOutput(nullptr);
    EXPECT_EQ(sound.OutputName(), "null");
    int after = *pulls;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(*pulls, after);
}

}  // namespace
}  // namespace lumen
