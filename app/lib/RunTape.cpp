/*
 * Saves what a run needs to be repeated, and sets up such a repeat. When recording, the
 * constructor stores the seed, set-up and data files and then attaches a recorder, and Finish
 * writes the log out. For a replay, ApplySetup and RestoreFiles put the stored options and files
 * back, and the constructor attaches a replayer.
 */
#include "app/lib/RunTape.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplayer.h"

namespace fs = std::filesystem;

namespace lumen {
namespace {

// The files a run reads its starting state from: the saves, not logs or set-aside copies.
bool IsStartFile(const fs::directory_entry& e) {
    // With an error code, a file that vanishes during the scan is skipped and does not throw.
    std::error_code ec;
    return e.is_regular_file(ec) && e.path().extension() == ".data";
}

// "a/b.data" and ".." are refused, so a name stays directly inside its folder.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

// The app must have booted, since its engine is used at once. A replay takes precedence over
// recording, and its log must outlive this object because only the pointer is kept.
RunTape::RunTape(GameApp& app, const Options& options, const InputLog* replay)
    : recordPath_(options.record), replay_(replay) {
    Engine& engine = app.engine();
    if (replay_) {
        replayer_ = std::make_unique<InputReplayer>(engine, *replay_);
        return;
    }
    if (recordPath_.empty()) return;
    log_.seed = app.seed();
    log_.setup = Setup(options);
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(app.dataDir(), ec), end; !ec && it != end; it.increment(ec))
        if (IsStartFile(*it)) files.push_back(it->path());
    // Directory order is unspecified; sorting gives the same files the same order in each record.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        log_.files.emplace_back(p.filename().string(), bytes.str());
    }
    recorder_ = std::make_unique<InputRecorder>(engine, log_);
}

RunTape::~RunTape() = default;

uint64_t RunTape::ReplaySteps() const { return replay_ ? replay_->steps : 0; }

// The recorder writes to log_, so it is released before saving. Replays and repeated calls have no
// recorder and succeed without writing.
bool RunTape::Finish(std::string& error) {
    if (!recorder_) return true;
    recorder_.reset();
    return log_.Save(recordPath_, error);
}

// ApplySetup refuses unknown keys, so a key added here must be added there too.
std::string RunTape::Setup(const Options& o) {
    return "scene=" + o.scene + "\nlevel=" + std::to_string(o.level) + "\nbot=" + (o.bot ? "1" : "0") + "\n";
}

bool RunTape::ApplySetup(const InputLog& log, Options& o, std::string& error) {
    std::istringstream lines(log.setup);
    std::string line;
    // Clears the options a record controls first, so none of the caller's choices mix with it.
    o.seed = log.seed;
    o.scene.clear();
    o.level = 0;
    o.bot = o.idle = false;
    while (std::getline(lines, line)) {
        // Splits at the first "=" only, so a value may contain more of them.
        const size_t eq = line.find('=');
        const std::string key = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (key == "scene") {
            o.scene = value;
        } else if (key == "level") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.level);
            // The whole value must be a number: "12" passes, while "12x", an empty value, an
            // overflow or a negative level is refused.
            if (ec != std::errc() || end != value.data() + value.size() || o.level < 0) {
                error = "the run record names no valid level (\"" + value.substr(0, 20) + "\")";
                return false;
            }
        } else if (key == "bot") {
            o.bot = value == "1";
        } else if (!key.empty()) {
            error = "the run record has an unknown setting \"" + key.substr(0, 40) + "\"";
            return false;
        }
    }
    return true;
}

// Existing files of the same name are overwritten. On failure, files already restored remain.
bool RunTape::RestoreFiles(const InputLog& log, const std::string& dir, std::string& error) {
    for (const auto& [name, bytes] : log.files) {
        // The names come from a file: never let one reach outside the folder.
        if (!SafeFileName(name)) {
            error = "the run record holds a data file with a bad name";
            return false;
        }
        std::ofstream out(fs::path(dir) / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open also leaves the stream bad, so this one test covers opening and writing.
        if (!out) {
            error = "cannot restore " + name + " into " + dir;
            return false;
        }
    }
    return true;
}

}  // namespace lumen
