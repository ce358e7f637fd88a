#pragma once
#include <functional>
#include <string>
#include <vector>

namespace lumen {

/// Runs many short child programs, at most `parallel` at once. Each running child has a slot
/// (0 .. parallel-1) with a folder of its own under `workDir`; the child's standard output goes
/// to a file there and is handed back when it exits. Arguments go straight to exec, never
/// through a shell.
class ChildProcesses {
public:
    /// The argument list (program first) of job `job`, started in slot `slot` whose folder is
    /// `slotDir`.
    using CommandFor = std::function<std::vector<std::string>(size_t job, const std::string& slotDir)>;
    /// Called in the parent, in completion order. `exitCode` is -1 when the child did not exit
    /// normally (killed by a signal, or it could not be started).
    using OnDone = std::function<void(size_t job, int exitCode, const std::string& output)>;

    /// Runs jobs 0 .. count-1. False, with `error` set, when a slot folder cannot be made.
    static bool RunAll(size_t count, int parallel, const std::string& workDir, const CommandFor& command,
                       const OnDone& done, std::string& error);
};

}  // namespace lumen
