/*
 * Keeps a pool of child processes busy until every job has been started and reaped. The parent
 * starts jobs while slots are free, then blocks until a child ends, hands its output to the done
 * callback and frees the slot for the next job. Both callbacks run in the parent's own loop, one
 * at a time, so they need no locking against each other. Builds without fork get a RunAll that
 * just fails with a message.
 */
#include "app/lib/ChildProcesses.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#define LUMEN_HAS_CHILD_PROCESSES 1
#endif

namespace lumen {
namespace fs = std::filesystem;

#ifdef LUMEN_HAS_CHILD_PROCESSES
namespace {

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// -1 when it could not be started.
pid_t Start(const std::vector<std::string>& args, const fs::path& stdoutFile, const fs::path& stderrFile) {
    // The pointers borrow from args, which must stay alive until the exec; execv needs the closing
    // null.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // In the child only async-signal-safe calls until exec.
    const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only when exec failed, so the parent sees exit code 127 here, not -1. _exit leaves
    // the stdio buffers copied from the parent unflushed.
    _exit(127);
}

}  // namespace

bool ChildProcesses::RunAll(size_t count, int parallel, const std::string& workDir, const CommandFor& command,
                            const OnDone& done, std::string& error) {
    parallel = std::max(1, parallel);
    std::vector<fs::path> slots;
    for (int s = 0; s < parallel; ++s) {
        std::error_code ec;
        slots.push_back(fs::path(workDir) / ("slot" + std::to_string(s)));
        fs::create_directories(slots.back(), ec);
        if (ec) {
            error = "cannot make " + slots.back().string() + ": " + ec.message();
            return false;
        }
    }
    struct Running {
        size_t job;
        int slot;
    };
    std::map<pid_t, Running> running;
    std::vector<int> freeSlots;
    // Pushed in reverse so that slot 0 is taken first.
    for (int s = parallel - 1; s >= 0; --s) freeSlots.push_back(s);
    size_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && !freeSlots.empty()) {
            const int slot = freeSlots.back();
            freeSlots.pop_back();
            const std::vector<std::string> args = command(next, slots[slot].string());
            const pid_t pid = Start(args, slots[slot] / "stdout", slots[slot] / "stderr");
            if (pid < 0) {
                // There is no child to wait for, so the job is reported and its slot returned at
                // once.
                done(next, -1, "");
                freeSlots.push_back(slot);
            } else {
                running[pid] = {next, slot};
            }
            ++next;
        }
        // With no child left, waitpid would fail and the run would end as an error.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            error = "lost track of the child processes";
            return false;
        }
        auto it = running.find(pid);
        // waitpid(-1) also reaps children started elsewhere in the process; those hold no slot.
        if (it == running.end()) continue;
        const Running r = it->second;
        running.erase(it);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read before the slot is freed, because the next child there truncates the same file.
        done(r.job, code, ReadWhole(slots[r.slot] / "stdout"));
        freeSlots.push_back(r.slot);
    }
    return true;
}
#else
bool ChildProcesses::RunAll(size_t, int, const std::string&, const CommandFor&, const OnDone&, std::string& error) {
    error = "this build cannot start child processes";
    return false;
}
#endif

}  // namespace lumen
