/*
 * Builds clips by adding layers. A tone, sweep or noise is written to a mono scratch, shaped by
 * the envelope, then panned into the left and right channels. The scratch is rounded up to whole
 * blocks of eight frames so the block loops need no tail case, but only the requested length is
 * mixed in. Sums are not clamped before ToClip, so Normalize belongs after the last layer. AddEcho
 * repeats just what the buffer holds when it is called. The scratch is shared, so layers must be
 * added to one buffer one at a time.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace lumen {

namespace {

constexpr double TwoPi = 6.28318530717958647692;
constexpr double Nyquist = AudioFormat::SampleRate * 0.5;

struct Pan {
    float left, right;
};

// Equal-power pan.
Pan PanGains(float pan) {
    // Maps -1..1 to a quarter turn: -1 gives gains 1 and 0, 0 gives about 0.707 on both sides, 1
    // gives 0 and 1. The squares always sum to 1.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * TwoPi / 8.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// A rotating phasor for gliding sines; its rotation is refreshed every few frames, which is
// far finer than the glide needs.
struct Glide {
    double re = 1, im = 0, cr = 1, ci = 0;
    // Changes the rotation but keeps the current phase, so a new frequency joins the wave without
    // a jump.
    void SetHz(double hz) {
        double w = TwoPi * hz / AudioFormat::SampleRate;
        cr = std::cos(w);
        ci = std::sin(w);
        double norm = 1.0 / std::sqrt(re * re + im * im);  // keep the unit length exact
        re *= norm;
        im *= norm;
    }
    // Returns the value before rotating, so a fresh oscillator starts at sin 0 = 0.
    double Next() {
        double s = im;
        double r = re * cr - im * ci;
        im = re * ci + im * cr;
        re = r;
        return s;
    }
};

constexpr int GlideRefresh = 32;

constexpr int Lanes = 8;

// Adds amplitude * sin(w n) for n in [0, blocks * Lanes): eight neighbouring frames are
// rotated at once (independent lanes the compiler can vectorise), and the phasors are
// re-seeded from the exact phase now and then so float rounding never drifts.
void AddPartial(float* out, int64_t blocks, double hz, float amplitude) {
    const double w = TwoPi * hz / AudioFormat::SampleRate;
    // The rotation spans eight frames, taking each lane to its own frame in the next block.
    const float cr = static_cast<float>(std::cos(w * Lanes)), ci = static_cast<float>(std::sin(w * Lanes));
    float re[Lanes], im[Lanes];
    constexpr int64_t Reseed = 256;
    for (int64_t b = 0; b < blocks; ++b) {
        // Block 0 passes this test too, which is what first fills the lanes. After that they are
        // re-seeded every 256 blocks, or 2048 frames.
        if (b % Reseed == 0)
            for (int j = 0; j < Lanes; ++j) {
                double phase = std::fmod(w * static_cast<double>(b * Lanes + j), TwoPi);
                re[j] = amplitude * static_cast<float>(std::cos(phase));
                im[j] = amplitude * static_cast<float>(std::sin(phase));
            }
        float* o = out + b * Lanes;
        for (int j = 0; j < Lanes; ++j) o[j] += im[j];
        for (int j = 0; j < Lanes; ++j) {
            float r = re[j] * cr - im[j] * ci;
            im[j] = re[j] * ci + im[j] * cr;
            re[j] = r;
        }
    }
}

// Linear attack from 0, exponential decay, linear release to 0 at `length`; zero after it.
void ApplyEnvelope(float* out, int64_t blocks, int64_t length, float attack, float release, float decay) {
    // At least one frame, so a zero attack does not divide by zero. Frame 0 is silent whatever the
    // attack.
    const float attackStep = 1.0f / static_cast<float>(std::max<int64_t>(1, AudioFormat::SecondsToFrames(attack)));
    // The clamp needs a length of 1 or more, which the callers ensure. In a 100-frame tone with a
    // 20-frame release the factor is 1 up to frame 80, 0.5 at frame 90, and 0 from frame 100 on,
    // which silences the padding.
    const float releaseStep =
        1.0f / static_cast<float>(std::clamp<int64_t>(AudioFormat::SecondsToFrames(release), 1, length));
    // The factor for one frame; after a second the level has fallen to exp(-decay).
    const double d = decay > 0 ? std::exp(-static_cast<double>(decay) / AudioFormat::SampleRate) : 1.0;
    float lanePow[Lanes];
    for (int j = 0; j < Lanes; ++j) lanePow[j] = static_cast<float>(std::pow(d, j));
    // Frame 8b + j has level d^(8b) * d^j, so one running level and eight stored powers replace a
    // pow call per frame. The level stays a double, as it is multiplied once per block.
    const double blockPow = std::pow(d, Lanes);
    const float end = static_cast<float>(length);
    double level = 1.0;
    for (int64_t b = 0; b < blocks; ++b) {
        float* o = out + b * Lanes;
        const float base = static_cast<float>(b * Lanes), lv = static_cast<float>(level);
        for (int j = 0; j < Lanes; ++j) {
            float k = base + static_cast<float>(j);
            float rise = std::min(1.0f, k * attackStep);
            float fall = std::clamp((end - k) * releaseStep, 0.0f, 1.0f);
            o[j] *= lv * lanePow[j] * rise * fall;
        }
        level *= blockPow;
    }
}

}  // namespace

// At least one frame, so wrapping by frames_ never divides by zero. The channels are sized from
// frames_, which must therefore stay declared before them.
SynthBuffer::SynthBuffer(int64_t frames, bool looping)
    : frames_(std::max<int64_t>(1, frames)),
      looping_(looping),
      left_(static_cast<size_t>(frames_), 0.0f),
      right_(static_cast<size_t>(frames_), 0.0f) {}

float* SynthBuffer::Scratch(int64_t length) {
    const int64_t blocks = (length + Lanes - 1) / Lanes;
    // Also wipes the previous layer, which AddPartial relies on because it adds. The pointer holds
    // until the next call.
    scratch_.assign(static_cast<size_t>(blocks * Lanes), 0.0f);
    return scratch_.data();
}

void SynthBuffer::PanIn(int64_t start, int64_t length, float pan, float amplitude) {
    const Pan gains = PanGains(pan);
    const float gl = gains.left * amplitude, gr = gains.right * amplitude;
    const float* src = scratch_.data();
    // Works in runs that stop at the buffer's end. In a looping buffer of 1000 frames, a 300-frame
    // layer at 900 fills 900..999, then 0..199.
    for (int64_t k = 0; k < length;) {
        int64_t at = start + k;
        if (looping_) {
            at %= frames_;
            // The remainder keeps the sign in C++, so a start of -50 in 1000 frames needs this to
            // become 950.
            if (at < 0) at += frames_;
        } else if (at < 0) {
            // Drops the part before the buffer; a layer that ends before frame 0 leaves the loop
            // here.
            k = -start;
            continue;
        } else if (at >= frames_) {
            break;
        }
        const int64_t run = std::min(length - k, frames_ - at);
        float* l = left_.data() + at;
        float* r = right_.data() + at;
        const float* s = src + k;
        for (int64_t j = 0; j < run; ++j) {
            l[j] += s[j] * gl;
            r[j] += s[j] * gr;
        }
        k += run;
    }
}

void SynthBuffer::AddTone(const SynthTone& tone) {
    if (tone.length <= 0) return;
    const int64_t blocks = (tone.length + Lanes - 1) / Lanes;
    float* s = Scratch(tone.length);
    for (int h = 0; h < 4; ++h) {
        double hz = tone.frequency * (h + 1);
        // Partials close to or above half the sample rate are left out, since beyond it they would
        // fold back as false lower pitches.
        if (tone.harmonics[static_cast<size_t>(h)] != 0 && hz < Nyquist * 0.9)
            AddPartial(s, blocks, hz, tone.harmonics[static_cast<size_t>(h)]);
    }
    // The second voice beats against the first: 440 Hz with a detune of 0.01 adds 444.4 Hz, a beat
    // of 4.4 times a second.
    if (tone.detune != 0 && tone.frequency * (1 + tone.detune) < Nyquist * 0.9)
        AddPartial(s, blocks, tone.frequency * (1 + tone.detune), tone.harmonics[0] * 0.5f);
    ApplyEnvelope(s, blocks, tone.length, tone.attack, tone.release, tone.decay);
    PanIn(tone.start, tone.length, tone.pan, tone.amplitude);
}

void SynthBuffer::AddSweep(int64_t start, int64_t length, double fromHz, double toHz, float amplitude, float attack,
                           float decay, float pan) {
    if (length <= 0) return;
    float* s = Scratch(length);
    // The pitch factor per refresh. From 440 to 880 Hz over 320 frames takes ten steps of 2^0.1,
    // about 1.072 each. Both frequencies must be above zero.
    const double ratio = std::pow(toHz / fromHz, GlideRefresh / static_cast<double>(length));
    double hz = fromHz;
    Glide osc;
    for (int64_t k = 0; k < length; ++k) {
        if (k % GlideRefresh == 0) {
            osc.SetHz(hz);
            hz *= ratio;
        }
        s[k] = static_cast<float>(osc.Next());
    }
    ApplyEnvelope(s, (length + Lanes - 1) / Lanes, length, attack, 0.01f, decay);
    PanIn(start, length, pan, amplitude);
}

void SynthBuffer::AddNoise(int64_t start, int64_t length, float amplitude, float attack, float decay, double fromHz,
                           double toHz, uint32_t seed, float pan) {
    if (length <= 0) return;
    float* s = Scratch(length);
    const double ratio = std::pow(toHz / fromHz, GlideRefresh / static_cast<double>(length));
    double hz = fromHz;
    float low = 0, alpha = 0;
    // The noise depends on the seed alone, so equal arguments give equal samples. Unsigned
    // overflow wraps by definition, which the generator relies on.
    uint32_t state = seed * 747796405u + 2891336453u;
    for (int64_t k = 0; k < length; ++k) {
        if (k % GlideRefresh == 0) {
            // The filter's step towards its input: near 0 for a low cutoff, nearing 1 for a high
            // one.
            alpha = static_cast<float>(1.0 - std::exp(-TwoPi * hz / AudioFormat::SampleRate));
            hz *= ratio;
        }
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, scaled to -1 up to just under 1; the low bits of such a generator are
        // its least random.
        float white = static_cast<float>(state >> 8) * (1.0f / 8388608.0f) - 1.0f;
        low += (white - low) * alpha;
        s[k] = low;
    }
    ApplyEnvelope(s, (length + Lanes - 1) / Lanes, length, attack, 0.01f, decay);
    PanIn(start, length, pan, amplitude);
}

void SynthBuffer::AddEcho(int64_t delayFrames, float feedback, float wet, bool pingPong) {
    // A delay outside the buffer leaves it unchanged.
    if (delayFrames <= 0 || delayFrames >= frames_) return;
    const size_t n = static_cast<size_t>(frames_), d = static_cast<size_t>(delayFrames);
    std::vector<float> echoL(n, 0.0f), echoR(n, 0.0f);
    // Two passes over a looping buffer let the echo of the end reach the start, as it does
    // once the loop has gone round.
    const int passes = looping_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            if (i < d && !looping_) continue;
            // Wraps backwards: with 100 frames and a delay of 30, frame 10 reads frame 80.
            size_t from = i >= d ? i - d : i + n - d;
            // The source is read dry and the repeats build up in the echo buffers, each `feedback`
            // times the one before. Ping-pong swaps sides on every repeat. Values are assigned,
            // not added, so the second pass does not double the first.
            float inL = left_[from] + echoL[from] * feedback, inR = right_[from] + echoR[from] * feedback;
            echoL[i] = pingPong ? inR : inL;
            echoR[i] = pingPong ? inL : inR;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        left_[i] += echoL[i] * wet;
        right_[i] += echoR[i] * wet;
    }
}

void SynthBuffer::Mix(const SynthBuffer& other, float level, const std::vector<float>* gain) {
    // Stops at the shorter buffer without wrapping; `gain` must hold at least this many values.
    const size_t n = static_cast<size_t>(std::min(frames_, other.frames_));
    if (gain) {
        for (size_t k = 0; k < n; ++k) {
            left_[k] += other.left_[k] * level * (*gain)[k];
            right_[k] += other.right_[k] * level * (*gain)[k];
        }
    } else {
        for (size_t k = 0; k < n; ++k) {
            left_[k] += other.left_[k] * level;
            right_[k] += other.right_[k] * level;
        }
    }
}

void SynthBuffer::Normalize(float peak) {
    float top = 0;
    for (size_t i = 0; i < left_.size(); ++i) top = std::max(top, std::max(std::fabs(left_[i]), std::fabs(right_[i])));
    // Silence has no peak to divide by and is left alone.
    if (top <= 0) return;
    // One scale for both channels keeps the stereo balance. Quiet buffers are raised as well as
    // loud ones lowered.
    const float scale = peak / top;
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] *= scale;
        right_[i] *= scale;
    }
}

// Copies the samples, left before right in each frame, so the buffer can still be changed
// afterwards.
std::shared_ptr<const AudioClip> SynthBuffer::ToClip(std::string name) const {
    std::vector<int16_t> interleaved(left_.size() * 2);
    for (size_t i = 0; i < left_.size(); ++i) {
        interleaved[2 * i] = AudioClip::ToPcm16(left_[i]);
        interleaved[2 * i + 1] = AudioClip::ToPcm16(right_[i]);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved));
}

}  // namespace lumen
