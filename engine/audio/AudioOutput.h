#pragma once
// Where mixed audio goes. A device output pulls frames on its own thread; an output that
// does not (headless) is advanced by SoundManager::Update from the game loop instead, so
// sounds still end and playlists still advance in step with the world.
#include <functional>
#include <string>

namespace lumen {

class AudioOutput {
public:
    /// Fills `interleaved` with `frames` stereo float frames. May run on an audio thread.
    using Pull = std::function<void(float* interleaved, int frames)>;

    virtual ~AudioOutput() = default;
    /// Begins pulling from `pull`; false when the output cannot play (nothing is pulled then).
    virtual bool Start(Pull pull) = 0;
    /// Stops pulling; after it returns `pull` is never called again.
    virtual void Stop() = 0;
    /// True when the output pulls on its own clock (a device), false when the game loop drives it.
    virtual bool PullsItself() const = 0;
    virtual std::string Name() const = 0;
};

}  // namespace lumen
