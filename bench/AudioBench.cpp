// Audio costs: mixing a device buffer, advancing a headless second, synthesizing each
// built-in clip (done once at start-up, so it must stay short).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SynthClips.h"

namespace lumen {
namespace {

// One 512-frame device buffer with N voices playing (a music loop and N-1 effects).
void BM_MixDeviceBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    AudioMixer mixer(voices);
    AudioClipPtr music = SynthClips::Make("music_level"), hit = SynthClips::Make("hit");
    SoundParams loop;
    loop.id = 1;
    loop.loop = true;
    loop.track = AudioTrack::Music;
    mixer.Play(music, loop);
    SoundParams effect;
    effect.loop = true;  // keep the voice count steady
    for (int i = 1; i < voices; ++i) {
        effect.pitch = 0.8f + 0.05f * static_cast<float>(i % 8);
        mixer.Play(hit, effect);
    }
    mixer.FadeTrack(AudioTrack::Music, 0.2f, 1 << 30, Ease::InCubic);
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32);

// A headless game second: 60 steps of Update with the level music and a few effects.
void BM_HeadlessSecond(benchmark::State& state) {
    SoundManager sound;
    sound.PreloadClips();
    sound.PlayPlaylist(2, {"music_level"});
    for (auto _ : state) {
        for (int step = 0; step < 60; ++step) {
            if (step % 10 == 0) sound.PlaySound("pickup");
            sound.Update(1.0f / 60.0f);
        }
    }
}
BENCHMARK(BM_HeadlessSecond)->Unit(benchmark::kMillisecond);

void BM_SynthesizeClip(benchmark::State& state, std::string name) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthClips::Make(name));
}

struct RegisterClips {
    RegisterClips() {
        for (auto name : SynthClips::Names())
            benchmark::RegisterBenchmark(("BM_SynthesizeClip/" + std::string(name)).c_str(), BM_SynthesizeClip,
                                         std::string(name))
                ->Unit(benchmark::kMillisecond);
    }
} registerClips;

}  // namespace
}  // namespace lumen

BENCHMARK_MAIN();
