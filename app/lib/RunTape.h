#pragma once
// --record and --replay: a run's seed, setup, starting data files and per-step input, written
// to a file and played back from it.
#include <memory>
#include <string>

#include "app/lib/CommandLine.h"
#include "engine/platform/InputLog.h"

namespace lumen {

class GameApp;
class InputRecorder;
class InputReplayer;

class RunTape {
public:
    /// Records the run when `options.record` is set, plays `replay` back when it is given,
    /// else does nothing. Create it after Boot and before the start scene is loaded: the save
    /// files it records are the ones the run starts from.
    RunTape(GameApp& app, const Options& options, const InputLog* replay);
    ~RunTape();

    bool Replaying() const { return replay_ != nullptr; }
    /// Steps the replayed run lasted.
    uint64_t ReplaySteps() const;
    /// Writes the record file when recording; false with `error` set when that fails.
    bool Finish(std::string& error);

    /// The options a replay starts with: those of the recorded run (seed, scene or level,
    /// autopilot), kept from `options` only what does not change the run (headless, shots).
    static bool ApplySetup(const InputLog& log, Options& options, std::string& error);
    /// Writes the recorded data files into `dir`, so the replay starts from the same save.
    static bool RestoreFiles(const InputLog& log, const std::string& dir, std::string& error);

private:
    static std::string Setup(const Options& options);

    std::string recordPath_;
    InputLog log_;
    const InputLog* replay_ = nullptr;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<InputReplayer> replayer_;
};

}  // namespace lumen
