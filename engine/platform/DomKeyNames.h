#pragma once
// Browser key names (KeyboardEvent.key) in the names the game reads on every platform.
#include <string>

namespace lumen {

/// "ArrowLeft" -> "Left", "a" -> "A", " " -> "Space", "Enter" -> "Return", ...; "" for keys the
/// game has no use for (the page leaves those to the browser).
std::string DomKeyName(const std::string& domKey);

}  // namespace lumen
