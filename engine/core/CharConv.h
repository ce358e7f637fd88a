#pragma once
// std::from_chars for float where the standard library lacks it (the web toolchain's libc++
// parses only integers). ParseFloatPortably accepts the same text: no leading space or '+',
// decimal only ("0x10" reads as 0 and stops at the 'x'), independent of the C locale as
// long as the program never sets one (it does not).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace lumen {

inline std::from_chars_result ParseFloatPortably(const char* first, const char* last, float& value) {
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    const std::string text(first, std::find_if(first, last, [](char c) { return c == 'x' || c == 'X'; }));
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return ParseFloatPortably(first, last, value);
#endif
}

}  // namespace lumen
