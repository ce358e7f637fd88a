/*
 * Screens a link by its text alone, records it in a list, then lets the backend, if one is set,
 * decide the result.
 */
#include "engine/services/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace lumen {

bool UrlOpener::IsAllowed(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t hostStart;
    if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
    const char first = url[hostStart];
    return first != '/' && first != '?' && first != '#';
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open a link that is not a plain http(s) address: " + url.substr(0, 80));
        return false;
    }
    opened_.push_back(url);
    return backend_ ? backend_(url) : true;
}

}  // namespace lumen
