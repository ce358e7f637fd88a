#pragma once
// Writes down the input of a run, step by step, at the one point where input enters the
// world: the start of each step, before anything reads the step's records.
#include "engine/core/Engine.h"
#include "engine/platform/InputLog.h"

namespace lumen {

class InputRecorder {
public:
    /// Starts recording with the next step. `log` is filled from then on; its seed, setup and
    /// files are the caller's to set.
    InputRecorder(Engine& engine, InputLog& log);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    uint64_t Steps() const { return log_.steps; }

private:
    void Capture();

    Engine& engine_;
    InputLog& log_;
    HookId hook_ = 0;
    ScreenInfo lastScreen_{-1, -1};
};

}  // namespace lumen
