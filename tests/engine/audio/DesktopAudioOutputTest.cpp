#include "engine/platform/sdl/DesktopAudioOutput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/audio/SoundManager.h"

namespace lumen {
namespace {

// Runs against SDL's dummy driver (set for every test run), which pulls at device pace on
// its own thread just as a real device does.
TEST(DesktopAudioOutputTest, PullsFromItsThreadAndStopsPullingWhenStopped) {
    auto pulls = std::make_shared<std::atomic<int>>(0);
    auto frames = std::make_shared<std::atomic<int>>(0);
    DesktopAudioOutput output;
    bool started = output.Start([pulls, frames](float* out, int n) {
        for (int i = 0; i < n * 2; ++i) out[i] = 0.0f;
        frames->store(n);
        ++*pulls;
    });
    if (!started) GTEST_SKIP() << "no SDL audio driver here: " << SDL_GetError();
    EXPECT_TRUE(output.IsOpen());
    EXPECT_EQ(output.Name().rfind("sdl", 0), 0u);
    for (int wait = 0; wait < 5000 && *pulls == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(*pulls, 0);
    EXPECT_GT(*frames, 0);
    output.Stop();
    EXPECT_FALSE(output.IsOpen());
    int after = *pulls;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(*pulls, after);
}

TEST(DesktopAudioOutputTest, SoundManagerPlaysThroughIt) {
    SoundManager sound;
    sound.SetOutput(std::make_unique<DesktopAudioOutput>());
    if (sound.OutputName() == "null") GTEST_SKIP() << "no SDL audio driver here";
    sound.AddClip("tone", AudioClip::FromMono("tone", std::vector<float>(480, 0.2f)));
    VoiceHandle v = sound.PlaySound("tone");
    // The device's clock, not Update, ends the 10 ms sound.
    for (int wait = 0; wait < 5000 && sound.IsVoicePlaying(v); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(sound.IsVoicePlaying(v));
    EXPECT_GT(sound.MixerSeconds(), 0.0);
}

}  // namespace
}  // namespace lumen
