/*
 * Opens an SDL audio device whose callback thread fetches samples through the stored pull
 * function. Start stops any earlier run first, and Stop closes the device before clearing the
 * function, because the callback reads it without a lock. SDL's audio subsystem is shut down here
 * only if this object started it.
 */
#include "engine/platform/sdl/DesktopAudioOutput.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

namespace lumen {

DesktopAudioOutput::~DesktopAudioOutput() { Stop(); }

bool DesktopAudioOutput::Start(Pull pull) {
    Stop();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("SDL audio could not start: ") + SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    // Set before the device exists, so the callback finds it from its first call.
    pull_ = std::move(pull);
    SDL_AudioSpec want{};
    want.freq = AudioFormat::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::Channels;
    want.samples = static_cast<Uint16>(bufferFrames_);
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants, the mixer keeps one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // SDL uses 0 for failure. The function and the subsystem are given back, leaving the state
    // Stop would.
    if (device_ == 0) {
        Log::Warning(std::string("No audio device opened: ") + SDL_GetError());
        pull_ = nullptr;
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void DesktopAudioOutput::Stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // returns once the callback has finished
        device_ = 0;
    }
    pull_ = nullptr;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

std::string DesktopAudioOutput::Name() const { return driver_.empty() ? "sdl" : "sdl:" + driver_; }

void DesktopAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<DesktopAudioOutput*>(self);
    // A frame is one sample per channel: in stereo 4096 bytes are 4096 / 8 = 512 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * AudioFormat::Channels);
    if (out->pull_) out->pull_(reinterpret_cast<float*>(stream), frames);
    else std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace lumen
