/*
 * Renders two looping pieces from chord tables. A Grid turns beats into frames, and AddPad,
 * AddBass and AddArp each walk the four bars, adding one layer of tones to a SynthBuffer. Layers
 * that need their own echo or ducking are built in separate buffers and mixed in afterwards;
 * normalizing comes last, once the whole sum is known. All buffers of a piece share the length
 * Grid::Loop gives, so their bars line up.
 */
#include "engine/audio/MusicSynth.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/SynthBuffer.h"

namespace lumen {

namespace {

constexpr int BeatsPerBar = 4;
constexpr int Bars = 4;

// The notes one bar draws on: the pad sounds its three together, the bass riff is offset from the
// single bass note, and arpeggio patterns index the four arp notes.
struct Chord {
    std::array<int, 3> pad;  ///< MIDI notes
    int bass;
    std::array<int, 4> arp;
};

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Beat lengths are whole frames (48000 * 60 / bpm), so the loop length is exact.
struct Grid {
    int64_t beat;
    // Rounds each position from the loop start rather than adding up rounded steps, so errors do
    // not build up over the bars.
    int64_t At(double beats) const { return static_cast<int64_t>(std::llround(beats * static_cast<double>(beat))); }
    int64_t Loop() const { return beat * BeatsPerBar * Bars; }
    double Seconds(double beats) const { return beats * static_cast<double>(beat) / AudioFormat::SampleRate; }
};

// Each chord's pad swells in a little before its bar and rings a little into the next, so
// chords cross-fade; the wrap of the looping buffer carries the last into the first.
void AddPad(SynthBuffer& b, const Grid& g, const std::array<Chord, Bars>& chords, float amplitude) {
    for (int bar = 0; bar < Bars; ++bar) {
        for (int i = 0; i < 3; ++i) {
            SynthTone t;
            t.frequency = Midi(chords[static_cast<size_t>(bar)].pad[static_cast<size_t>(i)]);
            // Bar 0 starts at a negative frame (-11520 at 100 BPM) and the last pad ends 0.6 beats
            // past the loop, so the buffer has to be a looping one. Each pad spans 5 beats, from
            // 0.4 before its bar to 0.6 after it, overlapping the next by one beat.
            t.start = g.At(bar * BeatsPerBar) - g.At(0.4);
            t.length = g.At(BeatsPerBar + 1.0);
            t.amplitude = amplitude;
            t.attack = static_cast<float>(g.Seconds(0.8));
            t.release = static_cast<float>(g.Seconds(1.0));
            t.pan = -0.35f + 0.35f * i;
            t.harmonics = {1.0f, 0.15f, 0.0f, 0.0f};
            t.detune = 0.0035f;
            b.AddTone(t);
        }
    }
}

struct BassNote {
    double beat, length;
    int offset;  ///< semitones from the chord's bass note
};

void AddBass(SynthBuffer& b, const Grid& g, const std::array<Chord, Bars>& chords, const std::vector<BassNote>& riff,
             float amplitude, float decay) {
    for (int bar = 0; bar < Bars; ++bar) {
        for (const BassNote& n : riff) {
            SynthTone t;
            t.frequency = Midi(chords[static_cast<size_t>(bar)].bass + n.offset);
            t.start = g.At(bar * BeatsPerBar + n.beat);
            t.length = g.At(n.length);
            t.amplitude = amplitude;
            t.attack = 0.006f;
            t.release = 0.06f;
            t.decay = decay;
            t.harmonics = {1.0f, 0.45f, 0.15f, 0.05f};
            b.AddTone(t);
        }
    }
}

void AddArp(SynthBuffer& b, const Grid& g, const std::array<Chord, Bars>& chords, const std::vector<int>& pattern,
            double step, float amplitude, float decay) {
    // A step of 0.5 beats gives 8 notes a bar and 0.25 gives 16. The step should divide the bar
    // evenly, or the notes will not fill it exactly.
    int stepsPerBar = static_cast<int>(std::lround(BeatsPerBar / step));
    for (int bar = 0; bar < Bars; ++bar) {
        for (int s = 0; s < stepsPerBar; ++s) {
            // Shorter patterns repeat within the bar, so 8 entries play twice over 16 steps. The
            // pattern must not be empty, and its entries must be 0 to 3 to stay inside the chord's
            // arp array.
            int index = pattern[static_cast<size_t>(s) % pattern.size()];
            SynthTone t;
            t.frequency = Midi(chords[static_cast<size_t>(bar)].arp[static_cast<size_t>(index)]);
            t.start = g.At(bar * BeatsPerBar + s * step);
            t.length = g.At(step * 0.95);
            t.amplitude = amplitude;
            t.attack = 0.004f;
            t.release = 0.03f;
            t.decay = decay;
            t.pan = (s % 2) ? 0.3f : -0.3f;
            t.harmonics = {1.0f, 0.0f, 0.12f, 0.0f};
            b.AddTone(t);
        }
    }
}

}  // namespace

AudioClipPtr MusicSynth::MenuLoop(std::string name) {
    // Gives 28800 frames a beat. The division is an integer one, so a tempo that does not divide
    // evenly would be cut to a slightly different one.
    const Grid g{AudioFormat::SampleRate * 60 / 100};
    const std::array<Chord, Bars> chords{{
        {{66, 69, 73}, 50, {74, 78, 81, 85}},  // Dmaj7
        {{66, 69, 74}, 47, {71, 74, 78, 81}},  // Bm7
        {{66, 71, 74}, 43, {67, 71, 74, 78}},  // Gmaj7
        {{64, 69, 73}, 45, {69, 73, 76, 78}},  // A6
    }};
    SynthBuffer mix(g.Loop(), true);
    AddPad(mix, g, chords, 0.11f);
    AddBass(mix, g, chords, {{0, 2.0, 0}, {2.5, 0.5, 0}, {3.0, 1.0, 7}}, 0.32f, 1.4f);

    // The arpeggio gets its own buffer so that the echo repeats it alone and not the pad and bass.
    SynthBuffer arp(g.Loop(), true);
    AddArp(arp, g, chords, {0, 1, 2, 3, 2, 1, 0, 1}, 0.5, 0.08f, 5.0f);
    arp.AddEcho(g.At(0.75), 0.35f, 0.45f, true);
    mix.Mix(arp, 1.0f);

    mix.Normalize(0.5f);
    return mix.ToClip(std::move(name));
}

AudioClipPtr MusicSynth::LevelLoop(std::string name) {
    const Grid g{AudioFormat::SampleRate * 60 / 128};
    const std::array<Chord, Bars> chords{{
        {{64, 69, 72}, 45, {69, 72, 76, 81}},  // Am
        {{65, 69, 72}, 41, {65, 69, 72, 77}},  // F
        {{64, 67, 72}, 48, {67, 72, 76, 79}},  // C
        {{62, 67, 71}, 43, {67, 71, 74, 79}},  // G
    }};
    const int64_t loop = g.Loop();
    const int beats = BeatsPerBar * Bars;

    SynthBuffer mix(loop, true);
    for (int beat = 0; beat < beats; ++beat) {
        mix.AddSweep(g.At(beat), g.At(0.5), 150.0, 45.0, 0.75f, 0.002f, 14.0f);  // kick
        // Seeding by beat gives each hat its own noise; the snares count from 200, which keeps
        // their seeds apart from the hats'.
        mix.AddNoise(g.At(beat + 0.5), g.At(0.2), 0.09f, 0.002f, 55.0f, 12000.0, 9000.0,
                     static_cast<uint32_t>(100 + beat), 0.2f);  // hat on the off-beat
        if (beat % 2 == 1)
            mix.AddNoise(g.At(beat), g.At(0.45), 0.3f, 0.002f, 20.0f, 5000.0, 1500.0,
                         static_cast<uint32_t>(200 + beat), -0.1f);  // snare on 2 and 4
    }
    std::vector<BassNote> riff;
    // Eighth notes that alternate between the chord's bass note and the octave above, each 0.45
    // beats long to leave a small gap before the next.
    for (int e = 0; e < 8; ++e) riff.push_back({e * 0.5, 0.45, (e % 2) ? 12 : 0});
    AddBass(mix, g, chords, riff, 0.26f, 6.0f);

    // The pad ducks under every kick, which is what makes it pump.
    SynthBuffer pad(loop, true);
    AddPad(pad, g, chords, 0.09f);
    std::vector<float> duck(static_cast<size_t>(loop));
    // Per-frame decay factor with a time constant of 0.12 s, or 5760 frames.
    const double fall = std::exp(-1.0 / (0.12 * AudioFormat::SampleRate));
    const int64_t dip = AudioFormat::SecondsToFrames(0.006);  // a gain step would click
    for (int beat = 0; beat < beats; ++beat) {
        double e = 1.0;
        // Consecutive beats meet exactly and the last ends at the loop length, so every entry of
        // the gain curve is written and none lies outside it.
        for (int64_t k = g.At(beat), t = 0; k < g.At(beat + 1); ++k, ++t) {
            // Depth climbs from 0 towards 1 over the dip's 288 frames, then decays. The pad's gain
            // thus falls from 1 to about 0.4 and is back near 0.78 one time constant later.
            double depth = t < dip ? static_cast<double>(t) / static_cast<double>(dip) : (e *= fall);
            duck[static_cast<size_t>(k)] = static_cast<float>(1.0 - 0.6 * depth);
        }
    }
    mix.Mix(pad, 1.0f, &duck);

    SynthBuffer arp(loop, true);
    AddArp(arp, g, chords, {0, 1, 2, 3, 2, 1, 2, 3}, 0.25, 0.06f, 10.0f);
    arp.AddEcho(g.At(0.75), 0.25f, 0.3f, true);
    mix.Mix(arp, 1.0f);

    mix.Normalize(0.6f);
    return mix.ToClip(std::move(name));
}

}  // namespace lumen
