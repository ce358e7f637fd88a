/*
 * Builds short one-shot sounds by layering tones, pitch sweeps and noise into a SynthBuffer, then
 * normalizing the sum and turning it into a clip. Layer times are given in seconds and converted
 * to frames. The noise seeds are constants, so repeated calls give the same samples.
 */
#include "engine/audio/ClipSynth.h"

#include <cmath>

#include "engine/audio/SynthBuffer.h"

namespace lumen {

namespace {

int64_t Frames(double seconds) { return AudioFormat::SecondsToFrames(seconds); }

// Equal temperament around note 69 at 440 Hz; twelve notes double the frequency, so 81 gives 880
// Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

SynthTone Bell(int note, double at, double length, float amplitude, float pan = 0) {
    SynthTone t;
    t.frequency = Midi(note);
    t.start = Frames(at);
    t.length = Frames(length);
    t.amplitude = amplitude;
    t.attack = 0.003f;
    t.release = 0.04f;
    t.decay = 9.0f;
    t.pan = pan;
    t.harmonics = {1.0f, 0.0f, 0.25f, 0.08f};
    return t;
}

}  // namespace

AudioClipPtr ClipSynth::Pickup(std::string name) {
    // Just long enough for the second bell, which starts at 0.06 s and lasts 0.26 s.
    SynthBuffer b(Frames(0.32), false);
    b.AddTone(Bell(88, 0.0, 0.16, 0.5f, -0.1f));   // E6
    b.AddTone(Bell(95, 0.06, 0.26, 0.55f, 0.1f));  // B6
    b.Normalize(0.7f);
    return b.ToClip(std::move(name));
}

AudioClipPtr ClipSynth::Hit(std::string name) {
    SynthBuffer b(Frames(0.24), false);
    b.AddSweep(0, Frames(0.24), 190.0, 60.0, 0.9f, 0.002f, 16.0f);
    b.AddNoise(0, Frames(0.09), 0.5f, 0.002f, 40.0f, 3000.0, 600.0, 7u);
    b.Normalize(0.75f);
    return b.ToClip(std::move(name));
}

AudioClipPtr ClipSynth::Explosion(std::string name) {
    SynthBuffer b(Frames(1.1), false);
    b.AddSweep(0, Frames(1.1), 95.0, 32.0, 0.8f, 0.004f, 3.5f);
    // The two noise layers use different seeds and opposite pans, so left and right do not carry
    // the same noise.
    b.AddNoise(0, Frames(1.1), 1.6f, 0.004f, 3.8f, 2400.0, 160.0, 11u, -0.15f);
    b.AddNoise(0, Frames(1.0), 1.6f, 0.006f, 4.2f, 2000.0, 140.0, 23u, 0.15f);
    b.Normalize(0.8f);
    return b.ToClip(std::move(name));
}

AudioClipPtr ClipSynth::Button(std::string name) {
    SynthBuffer b(Frames(0.08), false);
    SynthTone t;
    t.frequency = Midi(81);  // A5
    t.length = Frames(0.07);
    t.amplitude = 0.5f;
    t.attack = 0.002f;
    t.release = 0.02f;
    t.decay = 45.0f;
    t.harmonics = {1.0f, 0.3f, 0.0f, 0.0f};
    b.AddTone(t);
    b.Normalize(0.5f);
    return b.ToClip(std::move(name));
}

AudioClipPtr ClipSynth::CountdownTick(std::string name) {
    SynthBuffer b(Frames(0.1), false);
    SynthTone t;
    t.frequency = 1150.0;
    t.length = Frames(0.09);
    t.amplitude = 0.6f;
    t.attack = 0.001f;
    t.release = 0.02f;
    t.decay = 60.0f;
    t.harmonics = {1.0f, 0.0f, 0.35f, 0.0f};
    b.AddTone(t);
    b.AddNoise(0, Frames(0.015), 0.25f, 0.001f, 200.0f, 5000.0, 3000.0, 5u);
    b.Normalize(0.6f);
    return b.ToClip(std::move(name));
}

AudioClipPtr ClipSynth::Unlock(std::string name) {
    SynthBuffer b(Frames(1.1), false);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // Bells start 0.08 s apart and pan from -0.3 to 0.3. The last rings longer, ending at 0.24 +
    // 0.75 = 0.99 s, which leaves 0.11 s of the buffer for the echo.
    for (int i = 0; i < 4; ++i)
        b.AddTone(Bell(notes[i], 0.08 * i, i == 3 ? 0.75 : 0.4, 0.45f, -0.3f + 0.2f * i));
    b.AddEcho(Frames(0.12), 0.3f, 0.35f, true);
    b.Normalize(0.7f);
    return b.ToClip(std::move(name));
}

}  // namespace lumen
