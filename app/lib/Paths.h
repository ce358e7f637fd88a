#pragma once
#include <string>

namespace lumen {

/// Folder of the running executable ("" when it cannot be told).
std::string ExecutableDir();
/// The content folder: `requested` if given, else assets/ beside the executable, else the
/// source tree's content/assets (a build folder run in place).
std::string ResolveContentDir(const std::string& requested);
/// The data folder for the save file: `requested`, else $XDG_DATA_HOME/lumen, else
/// ~/.local/share/lumen, else ./lumen-data. Created if missing.
std::string ResolveDataDir(const std::string& requested);

}  // namespace lumen
