/*
 * Feeds a browser script node from the engine's pull callback. Start allocates a shared sample
 * buffer and opens the JavaScript side; the node then calls lumen_web_audio_fill, which forwards
 * to the current output's Fill, and copies the interleaved result into its two channels. One
 * output is current at a time.
 */
#include "engine/platform/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

namespace {
lumen::WebAudioOutput* current = nullptr;
// Never reset, so the count carries on across Stop and a later Start.
long long played = 0;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumen_web_audio_fill(float* interleaved, int frames) {
    if (current) current->Fill(interleaved, frames);
    else std::memset(interleaved, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
}

// clang-format off
EM_JS(int, lumen_web_audio_open, (int sampleRate, int frames, float* buffer), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var ctx;
    try { ctx = new Context({sampleRate: sampleRate}); } catch (e) { return 0; }
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(ev) {
        var out = ev.outputBuffer, n = out.length;
        _lumen_web_audio_fill(buffer, n);
        // The pointer is a byte address and HEAPF32 counts 4-byte floats, so address 4096 becomes
        // index 1024.
        var left = out.getChannelData(0), right = out.getChannelData(1), base = buffer >> 2;
        for (var i = 0; i < n; i++) {
            left[i] = HEAPF32[base + 2 * i];
            right[i] = HEAPF32[base + 2 * i + 1];
        }
    };
    node.connect(ctx.destination);
    var unlock = function() {
        if (ctx.state !== "suspended") return;
        ctx.resume();
    };
    ["touchend", "mousedown", "keydown"].forEach(function(type) {
        // The listeners stay registered, so a context suspended again later resumes at the next
        // gesture.
        document.addEventListener(type, unlock, true);
    });
    Module.lumenAudio = {ctx: ctx, node: node, unlock: unlock};
    return ctx.sampleRate === sampleRate ? 1 : 2;
});

EM_JS(void, lumen_web_audio_close, (), {
    var a = Module.lumenAudio;
    if (!a) return;
    ["touchend", "mousedown", "keydown"].forEach(function(type) {
        // Removal needs the same function object and capture flag as the registration, which is
        // why unlock is kept in Module.lumenAudio.
        document.removeEventListener(type, a.unlock, true);
    });
    a.node.onaudioprocess = null;
    a.node.disconnect();
    a.ctx.close();
    Module.lumenAudio = null;
});
// clang-format on

namespace lumen {

WebAudioOutput::~WebAudioOutput() { Stop(); }

bool WebAudioOutput::Start(Pull pull) {
    Stop();
    buffer_ = static_cast<float*>(std::calloc(static_cast<size_t>(bufferFrames_) * AudioFormat::Channels, sizeof(float)));
    if (!buffer_) return false;
    pull_ = std::move(pull);
    // Set before the node exists, so its first callback already finds this output and its pull
    // function.
    current = this;
    const int opened = lumen_web_audio_open(AudioFormat::SampleRate, bufferFrames_, buffer_);
    if (opened == 0) {
        Log::Warning("Web Audio is not available: the game runs silent");
        Stop();
        return false;
    }
    if (opened == 2) Log::Warning("The browser would not run audio at 48 kHz: sounds play at the wrong pitch");
    open_ = true;
    return true;
}

void WebAudioOutput::Stop() {
    // The node must be closed before the buffer is freed, because its callback writes there.
    if (open_) lumen_web_audio_close();
    open_ = false;
    // A newer output may have taken over; stopping this one must not silence it.
    if (current == this) current = nullptr;
    pull_ = nullptr;
    std::free(buffer_);
    buffer_ = nullptr;
}

long long WebAudioOutput::FramesPlayed() { return played; }

void WebAudioOutput::Fill(float* interleaved, int frames) {
    if (frames > bufferFrames_) frames = bufferFrames_;
    played += frames;
    if (pull_) pull_(interleaved, frames);
    else std::memset(interleaved, 0, sizeof(float) * AudioFormat::Channels * static_cast<size_t>(frames));
}

}  // namespace lumen
