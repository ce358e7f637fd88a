/*
 * Works out where the executable, the content and the save data live, taking an explicit request
 * first and falling back step by step.
 */
#include "app/lib/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace lumen {

std::string ExecutableDir() {
    std::error_code ec;
    // Linux keeps a link to the running program here; if it cannot be read, the result is empty.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::string ResolveContentDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    const std::string exeDir = ExecutableDir();
    std::error_code ec;
    // Looks for the levels folder, since a bare assets folder is not enough.
    if (!exeDir.empty() && fs::is_directory(fs::path(exeDir) / "assets" / "levels", ec))
        return (fs::path(exeDir) / "assets").string();
    return LUMEN_SOURCE_CONTENT_DIR;
}

std::string ResolveDataDir(const std::string& requested) {
    fs::path dir;
    if (!requested.empty()) {
        dir = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // A variable that is set but empty counts as unset.
        dir = fs::path(xdg) / "lumen";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "lumen";
    } else {
        dir = "lumen-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The path is returned whether or not the folder could be created.
    return dir.string();
}

}  // namespace lumen
