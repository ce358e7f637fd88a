#include "engine/audio/SynthClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/SynthBuffer.h"

namespace lumen {
namespace {

using namespace audiotest;

bool IsMusic(std::string_view name) { return name.rfind("music_", 0) == 0; }

class SynthClipTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        made = SynthClips::Make(GetParam());
        ASSERT_NE(made, nullptr);
    }
    const AudioClip& clip() const { return *made; }
    std::vector<float> Samples() const { return {clip().Data(), clip().Data() + clip().Frames() * 2}; }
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
    EXPECT_TRUE(std::equal(clip().Data(), clip().Data() + clip().Frames() * 2, again->Data()));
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
    for (size_t i = 2; i < s.size(); ++i) diff[i - 2] = s[i] - s[i - 2];
    double brightness = Rms(diff) / Rms(s);
    EXPECT_LT(brightness, IsMusic(GetParam()) ? 0.15 : 0.45);
}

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
        std::vector<float> skip(static_cast<size_t>(music->Frames() - 200) * 2);
        mixer.Render(skip.data(), static_cast<int>(music->Frames() - 200));
        auto around = RenderFrames(mixer, 400);
        EXPECT_LE(MaxStep(around), MaxStep(std::vector<float>(music->Data(), music->Data() + music->Frames() * 2)))
            << name;
        EXPECT_GT(Peak(around), 0.0f) << name;
    }
}

TEST(SynthBufferTest, LoopingBufferWrapsWhatRingsPastTheEnd) {
    SynthBuffer looping(1000, true), oneShot(1000, false);
    SynthTone t;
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
