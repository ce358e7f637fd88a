#pragma once
// Numbers to text with the format strings the interface uses:
//   "{0}", "+{0}", "{0}s", "{0:N0}"  — composite: text with the number in place of {0}
//                                       ("{{" and "}}" are literal braces);
//   "N0", "N2"  — thousands grouped with ',' and that many decimals (default 2);
//   "F1"        — fixed decimals, no grouping (default 2);
//   "D3"        — an integer with at least that many digits, zero-padded;
//   "000.0", "0:00.0", "#.##" — custom: '0' is a digit always shown, '#' a digit shown only if
//                 significant, '.' the decimal point, ',' between digits groups thousands,
//                 anything else (or text in quotes) is copied as is;
//   ""          — the plain number.
// Rounding is half away from zero. The plain number has at most 7 significant digits (what a
// float holds), no exponent and no trailing zeros.
#include <string>
#include <string_view>

namespace lumen {

class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static std::string Plain(double value);
};

}  // namespace lumen
