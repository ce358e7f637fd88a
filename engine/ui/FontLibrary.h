#pragma once
// The engine's fonts by path, each loaded once, and the default UI font. An engine service:
// engine.Service<FontLibrary>(). The default font is `defaultPath` when set, else the first
// readable of "assets/fonts/Lumen.ttf" (beside the working directory, where the build puts
// it) and the system Quicksand font.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Font.h"

namespace lumen {

class Engine;

class FontLibrary {
public:
    explicit FontLibrary(Engine&) {}

    /// Set by the app before the first label draws (e.g. next to the executable).
    std::string defaultPath;

    /// The font at `path`, loaded on first request; nullptr when it cannot be loaded.
    std::shared_ptr<Font> Get(const std::string& path);
    /// The default UI font; nullptr (logged once) when none can be found.
    std::shared_ptr<Font> Default();

private:
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::shared_ptr<Font> default_;
    bool defaultTried_ = false;
};

}  // namespace lumen
