#pragma once
// The desktop audio device through SDL: float32 stereo at 48 kHz, pulled on SDL's audio
// thread. Start fails (and SoundManager falls back to the null output) when no device opens.
#include <cstdint>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace lumen {

class DesktopAudioOutput : public AudioOutput {
public:
    /// `bufferFrames`: device buffer size; 512 frames is about 11 ms of latency.
    explicit DesktopAudioOutput(int bufferFrames = 512) : bufferFrames_(bufferFrames) {}
    ~DesktopAudioOutput() override;
    DesktopAudioOutput(const DesktopAudioOutput&) = delete;
    DesktopAudioOutput& operator=(const DesktopAudioOutput&) = delete;

    bool Start(Pull pull) override;
    void Stop() override;
    bool PullsItself() const override { return true; }
    /// "sdl" and the driver in use once started ("sdl:pulseaudio").
    std::string Name() const override;
    bool IsOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    int bufferFrames_;
    Pull pull_;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::string driver_;
};

}  // namespace lumen
