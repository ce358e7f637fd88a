#pragma once
// The folder that holds the save file and the analytics log. It is made ready once at start:
// created if missing, checked to be a folder the program can write, and locked, so a second
// copy of the game on the same folder is told so instead of racing the first one's saves.
#include <string>

namespace lumen {

class DataFolder {
public:
    static constexpr const char* LockFileName = "lumen.lock";

    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// Creates `path` if missing, checks that it is a writable folder and takes the exclusive
    /// lock on it, held until this object is destroyed. On failure returns false with `error`
    /// saying what is wrong ("data folder \"x\": is not a folder").
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return open_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int lockFd_ = -1;
    bool open_ = false;
};

}  // namespace lumen
