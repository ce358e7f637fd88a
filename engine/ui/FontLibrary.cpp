/*
 * Hands out shared fonts by path and picks the default UI font from a list of candidates. Default
 * loads through Get, so both share one cache.
 */
#include "engine/ui/FontLibrary.h"

#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace lumen {

std::shared_ptr<Font> FontLibrary::Get(const std::string& path) {
    auto it = fonts_.find(path);
    if (it != fonts_.end()) return it->second;
    auto f = Font::Load(path);
    fonts_[path] = f;  // a failure is remembered too, so it is reported once
    return f;
}

std::shared_ptr<Font> FontLibrary::Default() {
    // The search runs once, even if it fails; setting defaultPath afterwards changes nothing.
    if (default_ || defaultTried_) return default_;
    defaultTried_ = true;
    std::vector<std::string> candidates;
    if (!defaultPath.empty()) candidates.push_back(defaultPath);
    candidates.push_back("assets/fonts/Lumen.ttf");
    candidates.push_back("/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf");
    for (const std::string& path : candidates) {
        // Skips absent files quietly, as Get would log an error for each.
        if (!std::ifstream(path, std::ios::binary)) continue;
        if ((default_ = Get(path))) return default_;
    }
    Log::Error("FontLibrary: no UI font found; text will not be drawn");
    return nullptr;
}

}  // namespace lumen
