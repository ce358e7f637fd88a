// Cold start and resident memory of the real game in a window, against a bare SDL2 + GL window
// on the same driver. Each run starts a fresh process (`lumen --level 1`, or this program as
// the bare window) and times from just before the spawn to the line the process logs once its
// first frame is presented; the median of several runs is the figure. A few seconds later the
// process's resident set is read from /proc, and the process is stopped. Headless runs (the
// first and the last campaign level, played by the autopilot to their end) are measured by
// their peak resident set, which the kernel reports when they exit.
// Run with SDL_VIDEODRIVER=offscreen (bench/run-all sets it); audio goes to SDL's dummy driver.
#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchReport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* FirstFrameLine = "first frame presented";

/// The peer: a window with a GL 3.3 core context that clears and presents until stopped, set
/// up as the game sets up its window (no depth or stencil buffer).
/// With `shaded` it also draws one full-window triangle with a one-line shader program each
/// frame: not the peer, but what any drawing with shaders costs on this driver beyond it.
int BareWindow(bool shaded) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) return 1;
    SDL_GL_SetSwapInterval(0);
    auto clear = reinterpret_cast<void (*)(GLbitfield)>(SDL_GL_GetProcAddress("glClear"));
    auto clearColor = reinterpret_cast<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>(SDL_GL_GetProcAddress("glClearColor"));
    auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    GLuint program = 0;
    if (shaded) {
        auto createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(get("glCreateShader"));
        auto shaderSource = reinterpret_cast<PFNGLSHADERSOURCEPROC>(get("glShaderSource"));
        auto compileShader = reinterpret_cast<PFNGLCOMPILESHADERPROC>(get("glCompileShader"));
        auto attachShader = reinterpret_cast<PFNGLATTACHSHADERPROC>(get("glAttachShader"));
        auto linkProgram = reinterpret_cast<PFNGLLINKPROGRAMPROC>(get("glLinkProgram"));
        auto genVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSPROC>(get("glGenVertexArrays"));
        auto bindVertexArray = reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(get("glBindVertexArray"));
        const char* vs = "#version 330 core\nvoid main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0, 1); }";
        const char* fs = "#version 330 core\nout vec4 c; void main() { c = vec4(0.05, 0.07, 0.14, 1); }";
        program = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(get("glCreateProgram"))();
        for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint shader = createShader(type);
            shaderSource(shader, 1, &text, nullptr);
            compileShader(shader);
            attachShader(program, shader);
        }
        linkProgram(program);
        GLuint vao = 0;
        genVertexArrays(1, &vao);
        bindVertexArray(vao);
        reinterpret_cast<PFNGLUSEPROGRAMPROC>(get("glUseProgram"))(program);
    }
    auto drawArrays = reinterpret_cast<void (*)(GLenum, GLint, GLsizei)>(get("glDrawArrays"));
    auto flush = reinterpret_cast<void (*)()>(get("glFlush"));
    bool first = true;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        clearColor(0.05f, 0.07f, 0.14f, 1);
        clear(GL_COLOR_BUFFER_BIT);
        if (program) drawArrays(GL_TRIANGLES, 0, 3);
        // Swapping an offscreen surface draws nothing, so without this the driver would never
        // draw a frame at all; the game flushes each frame too.
        flush();
        SDL_GL_SwapWindow(w);
        if (first) {
            std::fprintf(stderr, "[info] %s\n", FirstFrameLine);
            first = false;
        }
        SDL_Delay(16);
    }
}

struct Run {
    double firstFrameMs = -1;
    double residentMb = -1;
};

double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

/// Starts `argv`, waits for its first-frame line on stderr, then (when `settleSeconds` > 0)
/// reads its resident memory after that long, and stops it.
Run Measure(const std::vector<std::string>& args, double settleSeconds) {
    Run run;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return run;
    }
    std::string seen;
    char buf[4096];
    for (;;) {
        ssize_t n = read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(FirstFrameLine) != std::string::npos) {
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    if (run.firstFrameMs >= 0 && settleSeconds > 0) {
        // Keep draining its log so the process never blocks on a full pipe.
        std::thread drain([fd = pipeFd[0]] {
            char b[4096];
            while (read(fd, b, sizeof b) > 0) {}
        });
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        run.residentMb = ResidentMb(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        drain.join();
    } else {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    close(pipeFd[0]);
    if (run.firstFrameMs < 0) std::fprintf(stderr, "StartupBench: %s never presented a frame:\n%s\n", args[0].c_str(), seen.c_str());
    return run;
}

/// Runs `args` to its end with its output discarded; its peak resident set in MB (-1 when it
/// could not start or failed).
double PeakResidentMb(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "StartupBench: %s %s did not finish cleanly\n", args[0].c_str(), args[2].c_str());
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(false);
    if (argc > 1 && std::strcmp(argv[1], "--shaded-window") == 0) return BareWindow(true);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string self = argv[0];
    const std::string data = "/tmp/lumen-startup-bench-" + std::to_string(getpid());
    const std::vector<std::string> game{LUMEN_EXECUTABLE, "--level", "1", "--log-level", "info", "--data-dir", data};
    const std::vector<std::string> bare{self, "--bare-window"};
    const int runs = 7;
    std::vector<double> lumenMs, bareMs;
    Measure(game, 0);  // the first run pays for the disk cache; it is not counted
    Measure(bare, 0);
    for (int i = 0; i < runs; ++i) {
        lumenMs.push_back(Measure(game, 0).firstFrameMs);
        bareMs.push_back(Measure(bare, 0).firstFrameMs);
    }
    const Run lumenMem = Measure(game, 3.0), bareMem = Measure(bare, 3.0);
    const Run shadedMem = Measure({self, "--shaded-window"}, 3.0);
    double headlessMb = 0;
    for (const char* level : {"1", "60"}) {
        const double mb = PeakResidentMb({LUMEN_EXECUTABLE, "--headless", "--level", level, "--bot", "--seed", "1",
                                          "--data-dir", data + "-headless-" + level});
        headlessMb = mb < 0 || headlessMb < 0 ? -1 : std::max(headlessMb, mb);
    }
    std::string cleanup = "rm -rf '" + data + "' '" + data + "-headless-1' '" + data + "-headless-60'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "StartupBench: could not remove %s\n", data.c_str());

    const double lumen = lumen::bench::Percentile(lumenMs, 0.5), peer = lumen::bench::Percentile(bareMs, 0.5);
    std::printf("first presented frame, median of %d: lumen --level 1 %.1f ms, bare SDL2 + GL window %.1f ms\n", runs, lumen, peer);
    std::printf("resident after 3 s: lumen %.1f MB, bare window %.1f MB (budget: bare + 25 MB), the bare window "
                "drawing with one shader program %.1f MB\n",
                lumenMem.residentMb, bareMem.residentMb, shadedMem.residentMb);
    std::printf("peak resident headless, levels 1 and 60 with the autopilot: %.1f MB (budget 40 MB)\n", headlessMb);
    lumen::bench::PrintBudget("first-frame-ms", lumen, 250);
    // At most 2.5 × the bare window: goal 1 / 2.5.
    lumen::bench::PrintCostCompare("first-frame-vs-bare-window", lumen, peer, 0.4);
    lumen::bench::PrintBudget("resident-mb-vs-bare-window-plus-25", lumenMem.residentMb, bareMem.residentMb + 25);
    lumen::bench::PrintBudget("headless-peak-resident-mb", headlessMb, 40);
    return 0;
}
