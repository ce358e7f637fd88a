#pragma once
// Web Audio output: an AudioContext at the mixer's 48 kHz whose script node pulls stereo
// frames from the mixer on the page's own thread. Browsers start a context suspended until
// the user touches, clicks or presses a key; the first such gesture resumes it.
#include <string>

#include "engine/audio/AudioOutput.h"

namespace lumen {

class WebAudioOutput : public AudioOutput {
public:
    /// `bufferFrames`: frames per pull, a power of two from 256 to 16384.
    explicit WebAudioOutput(int bufferFrames = 2048) : bufferFrames_(bufferFrames) {}
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    /// False when the browser has no Web Audio (the game then runs silent).
    bool Start(Pull pull) override;
    void Stop() override;
    bool PullsItself() const override { return true; }
    std::string Name() const override { return "webaudio"; }

    /// Fills the mixer's frames for the script node (called from JavaScript).
    void Fill(float* interleaved, int frames);
    /// Frames the browser has taken from the mixer so far, over every output of the page.
    static long long FramesPlayed();

private:
    int bufferFrames_;
    Pull pull_;
    float* buffer_ = nullptr;
    bool open_ = false;
};

}  // namespace lumen
