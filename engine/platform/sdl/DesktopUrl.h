#pragma once
#include <string>

namespace lumen {

/// Hands `url` to the system's browser through SDL (no shell involved). False on failure.
bool OpenUrlInBrowser(const std::string& url);

}  // namespace lumen
