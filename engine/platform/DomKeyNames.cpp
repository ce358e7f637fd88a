/*
 * Translates a browser key name through a fixed table, then falls back to single letters and
 * digits, which are upper-cased.
 */
#include "engine/platform/DomKeyNames.h"

#include <cctype>
#include <utility>

namespace lumen {

std::string DomKeyName(const std::string& key) {
    static const std::pair<const char*, const char*> named[] = {
        {"ArrowLeft", "Left"},   {"ArrowRight", "Right"},   {"ArrowUp", "Up"},   {"ArrowDown", "Down"},
        {"Enter", "Return"},     {"Escape", "Escape"},      {"Esc", "Escape"},   {" ", "Space"},
        {"Spacebar", "Space"},   {"Tab", "Tab"},            {"Backspace", "Backspace"}, {"Delete", "Delete"},
        {"Home", "Home"},        {"End", "End"},            {"PageUp", "PageUp"}, {"PageDown", "PageDown"},
    };
    for (const auto& [dom, name] : named)
        if (key == dom) return name;
    // The cast matters because isalnum is undefined for negative char values. Longer names missing
    // from the table, such as "F1", fall through to the empty string.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    return "";
}

}  // namespace lumen
