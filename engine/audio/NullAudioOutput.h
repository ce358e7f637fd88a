#pragma once
// The output of headless runs and of machines with no audio device: plays nothing, pulls
// nothing by itself (SoundManager::Update moves the mixer's clock in step with the game).
#include "engine/audio/AudioOutput.h"

namespace lumen {

class NullAudioOutput : public AudioOutput {
public:
    bool Start(Pull pull) override;
    void Stop() override {}
    bool PullsItself() const override { return false; }
    std::string Name() const override { return "null"; }
};

}  // namespace lumen
