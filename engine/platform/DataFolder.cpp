/*
 * Prepares one folder for exclusive use: Open creates and checks it, then on Unix-like systems
 * holds a file lock through a descriptor that the destructor closes. Each failed check returns at
 * once with its reason in error.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace lumen {

DataFolder::~DataFolder() {
#if defined(__unix__) || defined(__APPLE__)
    if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
#endif
}

bool DataFolder::Open(const std::string& path, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "data folder \"" + path + "\": " + why;
        return false;
    };
    if (path.empty()) return fail("no folder given");
    std::error_code ec;
    fs::create_directories(path, ec);
    // A creation error counts only if nothing exists at the path. An existing plain file goes on
    // to the next check, which gives the clearer message.
    if (std::error_code probe; ec && !fs::exists(path, probe)) return fail("cannot be created (" + ec.message() + ")");
    if (!fs::is_directory(path, ec)) return fail("is not a folder");
    path_ = path;
#if defined(__unix__) || defined(__APPLE__)
    if (open_) return true;
    const std::string lockPath = (fs::path(path) / LockFileName).string();
    // Opening the lock file for writing is also the check that the folder can be written.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    // LOCK_NB makes a held lock fail immediately instead of blocking startup until the other
    // holder exits.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) return fail("another copy of the game is using it");
        return fail(std::string("cannot be locked (") + std::strerror(cause) + ")");
    }
    lockFd_ = fd;
#endif
    open_ = true;
    return true;
}

}  // namespace lumen
