#pragma once
// Plays a recorded run's input back into the world: at the start of each step it hands the
// step's recorded records (and screen size) to Input, as the platform did when it was
// recorded. The platform's own events must be kept away meanwhile (see PlaybackPlatform).
#include "engine/core/Engine.h"
#include "engine/platform/InputLog.h"

namespace lumen {

class InputReplayer {
public:
    /// Starts with the next step; `log` is borrowed and must outlive the replayer.
    InputReplayer(Engine& engine, const InputLog& log);
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    /// Steps played so far; the run is over once this reaches the log's step count.
    uint64_t Steps() const { return step_; }
    bool Done() const { return step_ >= log_.steps; }

private:
    void Feed();

    Engine& engine_;
    const InputLog& log_;
    HookId hook_ = 0;
    uint64_t step_ = 0;
    size_t next_ = 0;
};

}  // namespace lumen
