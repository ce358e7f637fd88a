#pragma once
// The window's size and fullscreen state between runs, kept in their own small file in the
// data folder (written atomically like the save), and the rule that picks the size to open:
// the command line first, then the remembered size, then 1280x720.
#include <string>

namespace lumen {

struct Options;

struct WindowPlacement {
    static constexpr int MIN_SIDE = 160;
    static constexpr int MAX_SIDE = 16384;
    static constexpr const char* FILE_NAME = "window.sav";

    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    /// "WxH" (both sides MIN_SIDE..MAX_SIDE) into width/height; false leaves them unchanged.
    static bool ParseSize(const std::string& text, int& width, int& height);
    /// What `dataDir` remembers; defaults for a missing or unreadable file or bad values.
    static WindowPlacement Load(const std::string& dataDir);
    /// Remembers this placement in `dataDir`; false when it could not be written.
    bool Save(const std::string& dataDir) const;
    /// The placement to open: `remembered` overridden by --window-size and --fullscreen.
    static WindowPlacement Choose(const WindowPlacement& remembered, const Options& options);
};

}  // namespace lumen
