#pragma once
// std::from_chars for float where the standard library lacks it (the web toolchain's libc++
// parses only integers): the same accepted text, locale-independent, no leading space or '+'.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace lumen {

inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    const bool malformed = text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string::npos;
    if (malformed) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
#endif
}

}  // namespace lumen
