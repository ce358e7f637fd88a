/*
 * Checks the built-in synthesized clips and the 16-bit form they are stored in. The names from
 * SynthClips::Names run through one parameterised suite for loudness, repeatability, clean ends
 * and brightness, with separate limits for music and effects. The later tests go one layer down:
 * they play the music loops across their seam in a mixer, and follow a signal from SynthBuffer
 * through ToClip and the mixer against an unrounded reference.
 */
#include "engine/audio/SynthClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/SynthBuffer.h"

namespace lumen {
namespace {

using namespace audiotest;

// rfind with position 0 looks only at the start, so this is a prefix test. The result picks which
// limits apply to a clip.
bool IsMusic(std::string_view name) { return name.rfind("music_", 0) == 0; }

class SynthClipTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        made = SynthClips::Make(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so clip() is not reached with
        // a null pointer.
        ASSERT_NE(made, nullptr);
    }
    const AudioClip& clip() const { return *made; }
    std::vector<float> Samples() const { return clip().Samples(); }
    AudioClipPtr made;
};

TEST_P(SynthClipTest, IsAudibleAndInRange) {
    auto s = Samples();
    EXPECT_EQ(clip().Name(), GetParam());
    EXPECT_GT(Rms(s), 0.05);
    EXPECT_GT(clip().Peak(), 0.3f);
    EXPECT_LE(clip().Peak(), 0.8f);  // headroom for several sounds at once
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
}

TEST_P(SynthClipTest, IsTheSameEveryTime) {
    AudioClipPtr again = SynthClips::Make(GetParam());
    ASSERT_EQ(again->Frames(), clip().Frames());
    EXPECT_EQ(again->Samples(), clip().Samples());
}

TEST_P(SynthClipTest, StartsAndEndsWithoutAClick) {
    const AudioClip& c = clip();
    const int64_t last = c.Frames() - 1;
    if (IsMusic(GetParam())) {
        // A loop's seam is one more step between neighbours: it must look like the others.
        std::vector<float> s = Samples();
        float interior = MaxStep(s);
        float seam = std::max(std::fabs(c.Left(0) - c.Left(last)), std::fabs(c.Right(0) - c.Right(last)));
        EXPECT_LT(seam, 0.02f);
        EXPECT_LE(seam, interior);
        EXPECT_GT(c.Seconds(), 4.0);
    } else {
        EXPECT_LT(std::fabs(c.Left(0)), 1e-3f);
        EXPECT_LT(std::fabs(c.Left(last)), 1e-2f);
        EXPECT_LT(std::fabs(c.Right(last)), 1e-2f);
        EXPECT_LT(c.Seconds(), 1.5);
    }
}

TEST_P(SynthClipTest, IsNotHarsh) {
    // Ratio of the first difference to the signal: about 2*pi*f/48000 for a tone of f Hz, so
    // this bounds where the energy sits. Music is kept darker than the effects.
    auto s = Samples();
    std::vector<float> diff(s.size() - 2);
    // The samples are interleaved, so two back is the previous frame of the same channel.
    for (size_t i = 2; i < s.size(); ++i) diff[i - 2] = s[i] - s[i - 2];
    double brightness = Rms(diff) / Rms(s);
    // By the formula above, 0.15 corresponds to a tone of about 1150 Hz and 0.45 to one of about
    // 3400 Hz.
    EXPECT_LT(brightness, IsMusic(GetParam()) ? 0.15 : 0.45);
}

// The clip name becomes the test's suffix, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BuiltIn, SynthClipTest,
                         ::testing::ValuesIn([] {
                             constexpr auto names = SynthClips::Names();
                             return std::vector<std::string>(names.begin(), names.end());
                         }()),
                         [](const auto& info) { return info.param; });

TEST(SynthClipsTest, UnknownNameMakesNothing) { EXPECT_EQ(SynthClips::Make("no_such_sound"), nullptr); }

TEST(SynthClipsTest, MusicLoopsPlayedRoundTheSeamStayContinuous) {
    for (const char* name : {"music_menu", "music_level"}) {
        AudioClipPtr music = SynthClips::Make(name);
        AudioMixer mixer;
        SoundParams p;
        p.id = 1;
        p.loop = true;
        mixer.Play(music, p);
        // Stops 200 frames before the end, so the next 400 hold the seam in their middle. Playback
        // may not add a step larger than those the clip already contains.
        std::vector<float> skip(static_cast<size_t>(music->Frames() - 200) * 2);
        mixer.Render(skip.data(), static_cast<int>(music->Frames() - 200));
        auto around = RenderFrames(mixer, 400);
        EXPECT_LE(MaxStep(around), MaxStep(music->Samples()))
            << name;
        EXPECT_GT(Peak(around), 0.0f) << name;
    }
}

// The synthesized clips are kept as 16-bit samples: what is stored, and what the mixer makes
// of it (resampled between frames, with gain), must stay within one step (1 / 32767) of the
// float signal they were made from, and never above it. The slack covers float rounding.
TEST(SynthBufferTest, ItsClipKeepsTheSignalWithin16BitPrecision) {
    constexpr float Step = 1.0f / 32767.0f + 1e-7f;
    SynthBuffer b(4000, true);
    SynthTone t;
    t.frequency = 1234.5;
    t.length = 4000;
    t.amplitude = 0.9f;
    t.pan = 0.4f;
    t.harmonics = {1.0f, 0.3f, 0.2f, 0.1f};
    b.AddTone(t);
    b.AddNoise(100, 3000, 0.2f, 0.001f, 2.0f, 9000.0, 500.0, 7, -0.5f);
    b.Normalize(0.99f);
    AudioClipPtr stored = b.ToClip("stored");
    std::vector<float> exact;
    for (int64_t i = 0; i < b.Frames(); ++i) {
        exact.push_back(b.Left(i));
        exact.push_back(b.Right(i));
    }
    ASSERT_EQ(stored->Frames(), b.Frames());
    const std::vector<float> kept = stored->Samples();
    float worst = 0;
    for (size_t i = 0; i < exact.size(); ++i) {
        worst = std::max(worst, std::fabs(kept[i] - exact[i]));
        ASSERT_LE(std::fabs(kept[i]), std::fabs(exact[i])) << "sample " << i;
    }
    EXPECT_LE(worst, Step);
    EXPECT_LE(stored->Peak(), 0.99f);
    EXPECT_GT(stored->Peak(), 0.99f - Step);

    // Built from the floats directly, so it bypasses the 16-bit rounding.
    auto reference = std::make_shared<const AudioClip>("reference", exact);
    // Pitch 1 hits clip frames exactly, the other two read between them. Interpolating between
    // samples that are each off by less than a step stays within a step, and volume 0.8 shrinks
    // the error further. The 6000 output frames pass the 4000-frame end at each pitch: even 0.73
    // gets to 4380.
    for (double pitch : {1.0, 0.73, 1.5}) {
        auto render = [pitch](AudioClipPtr clip) {
            AudioMixer mixer;
            SoundParams p;
            p.loop = true;
            p.volume = 0.8f;
            p.pitch = static_cast<float>(pitch);
            mixer.Play(std::move(clip), p);
            return RenderFrames(mixer, 6000);  // past the end, round the loop
        };
        const std::vector<float> heard = render(stored), meant = render(reference);
        float diff = 0;
        for (size_t i = 0; i < heard.size(); ++i) diff = std::max(diff, std::fabs(heard[i] - meant[i]));
        EXPECT_LE(diff, Step) << "pitch " << pitch;
        EXPECT_GT(Peak(heard), 0.5f) << "pitch " << pitch;
    }
}

TEST(AudioClipTest, SixteenBitSamplesRoundTowardZeroAndClampToFullScale) {
    // 0.5 * 32767 is 16383.5 and is cut to 16383, on both sides of zero alike. Input beyond full
    // scale clamps to plus or minus 32767, so -32768 does not occur, and NaN becomes silence.
    const std::pair<float, int16_t> cases[] = {
        {0.0f, 0},           {1.0f, 32767},           {-1.0f, -32767},        {0.5f, 16383},
        {-0.5f, -16383},     {1.0f / 32767.0f, 1},    {1.9f / 32767.0f, 1},   {-1.9f / 32767.0f, -1},
        {3.5f, 32767},       {-7.0f, -32767},         {NAN, 0},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(AudioClip::ToPcm16(value), expected) << value;
    AudioClip odd("odd", std::vector<int16_t>{32767, -32767, 5});
    EXPECT_EQ(odd.Frames(), 1);  // the unpaired sample is dropped
    EXPECT_FLOAT_EQ(odd.Left(0), 1.0f);
    EXPECT_FLOAT_EQ(odd.Right(0), -1.0f);
}

TEST(SynthBufferTest, LoopingBufferWrapsWhatRingsPastTheEnd) {
    SynthBuffer looping(1000, true), oneShot(1000, false);
    SynthTone t;
    // The tone covers frames 900 to 1199 of a 1000-frame buffer. Its last 200 wrap to the start
    // when looping, so frame 50 holds the tone's frame 150; the one-shot buffer drops them. Frame
    // 950 lies before the end and is the same in both.
    t.start = 900;
    t.length = 300;
    t.attack = 0.0f;
    t.release = 0.001f;
    looping.AddTone(t);
    oneShot.AddTone(t);
    EXPECT_NE(looping.Left(50), 0.0f);
    EXPECT_EQ(oneShot.Left(50), 0.0f);
    EXPECT_EQ(looping.Left(950), oneShot.Left(950));
}

}  // namespace
}  // namespace lumen
