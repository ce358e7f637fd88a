/*
 * Turns window sizes between text and numbers, keeps the last placement in a SaveStore file, and
 * settles which placement a run opens with. The size text and the stored sides go through the same
 * range check, so a bad value from either never reaches a placement. Load supplies what Choose
 * then overrides from the options.
 */
#include "app/lib/WindowPlacement.h"

#include <charconv>

#include "app/lib/CommandLine.h"
#include "engine/services/SaveStore.h"

namespace lumen {
namespace {

bool ParseSide(const std::string& text, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be a number: "720" passes, while "720p", "" and "99" (below MIN_SIDE)
    // fail.
    if (ec != std::errc() || ptr != end || v < WindowPlacement::MIN_SIDE || v > WindowPlacement::MAX_SIDE) return false;
    out = v;
    return true;
}

}  // namespace

bool WindowPlacement::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Splits at the first x, so "1280x720x2" fails on its second half, "720x2". Both sides are
    // parsed into locals first to leave the caller's values alone on failure.
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

WindowPlacement WindowPlacement::Load(const std::string& dataDir) {
    WindowPlacement p;
    if (dataDir.empty()) return p;
    SaveStore store;
    store.Open(dataDir, FILE_NAME);
    int w = 0, h = 0;
    // Both sides or neither: one bad side keeps the whole default size, not a mix.
    if (ParseSide(store.GetString("WindowWidth"), w) && ParseSide(store.GetString("WindowHeight"), h)) {
        p.width = w;
        p.height = h;
    }
    p.fullscreen = store.GetString("Fullscreen") == "1";
    return p;
}

bool WindowPlacement::Save(const std::string& dataDir) const {
    if (dataDir.empty()) return false;
    SaveStore store;
    store.Open(dataDir, FILE_NAME);
    store.SetString("WindowWidth", std::to_string(width));
    store.SetString("WindowHeight", std::to_string(height));
    store.SetString("Fullscreen", fullscreen ? "1" : "0");
    return store.WriteToDisk();
}

WindowPlacement WindowPlacement::Choose(const WindowPlacement& remembered, const Options& options) {
    WindowPlacement p = remembered;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        p.width = options.windowWidth;
        p.height = options.windowHeight;
        p.fullscreen = false;  // asking for a size means a window of that size
    }
    // Checked after the size, so fullscreen wins when both are given.
    if (options.fullscreen) p.fullscreen = true;
    return p;
}

}  // namespace lumen
