/*
 * Turns a number into text under a format string. Format copies composite text and hands each {0}
 * to Single, while a string without braces goes to Single whole. Single then picks the plain form,
 * a letter code such as N2, or a custom pattern. The N, F and D codes and custom patterns round
 * through RoundDigits first and then work on digit strings, so grouping, padding and the sign all
 * follow the rounded value.
 */
#include "engine/feedback/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace lumen {
namespace {

struct Digits {
    std::string integer;   // no leading zeros ("0" for zero)
    std::string fraction;  // exactly the requested number of digits
    bool zero = true;
};

// |value| rounded half away from zero to `decimals` places, as digit strings.
Digits RoundDigits(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    long double scaled = std::fabs(static_cast<long double>(value));
    for (int i = 0; i < decimals; ++i) scaled *= 10;
    scaled = std::roundl(scaled);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", scaled);
    std::string all = buf;
    // Zeros in front guarantee an integer digit: 0.05 at 2 decimals scales to "5", becomes "005"
    // and splits into "0" and "05".
    if (all.size() < static_cast<size_t>(decimals) + 1) all.insert(0, decimals + 1 - all.size(), '0');
    Digits d;
    d.integer = all.substr(0, all.size() - decimals);
    d.fraction = all.substr(all.size() - decimals);
    d.zero = all.find_first_not_of('0') == std::string::npos;
    return d;
}

// A comma goes in wherever the digits left are a multiple of three: "1234567" gets one before
// index 1 and index 4, giving 1,234,567.
std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The sign is judged after rounding, so -0.4 under N0 gives "0" and not "-0".
std::string Sign(double value, const Digits& d) { return value < 0 && !d.zero ? "-" : ""; }

// A standard code is one letter and up to two digits, a length that keeps stoi in Standard within
// range.
bool IsStandard(std::string_view f) {
    if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
    return std::all_of(f.begin() + 1, f.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Standard(double value, std::string_view f) {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
    const bool hasPrecision = f.size() > 1;
    const int precision = hasPrecision ? std::stoi(std::string(f.substr(1))) : 0;
    switch (kind) {
        case 'N': {
            Digits d = RoundDigits(value, hasPrecision ? precision : 2);
            std::string s = Sign(value, d) + Group(d.integer);
            if (!d.fraction.empty()) s += "." + d.fraction;
            return s;
        }
        case 'F': {
            Digits d = RoundDigits(value, hasPrecision ? precision : 2);
            std::string s = Sign(value, d) + d.integer;
            if (!d.fraction.empty()) s += "." + d.fraction;
            return s;
        }
        case 'D': {
            Digits d = RoundDigits(value, 0);
            std::string digits = d.integer;
            // Padding counts digits only and the sign is added after: -5 under D3 gives -005.
            if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
            return Sign(value, d) + digits;
        }
        default: return NumberFormat::Plain(value);
    }
}

// One character of a custom pattern: a digit placeholder or literal text.
struct Token {
    enum Kind { Zero, Hash, Literal } kind;
    std::string text;
};

// Splits the pattern at its first unquoted, unescaped point. That point and a grouping comma leave
// no token, so Custom has to add them back.
void Tokenize(std::string_view f, std::vector<Token>& intPart, std::vector<Token>& fracPart, bool& grouping) {
    bool inFraction = false;
    bool seenPlaceholder = false;
    grouping = false;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        auto& out = inFraction ? fracPart : intPart;
        if (c == '\'' || c == '"') {
            // Quoted text becomes a single literal, and a quote with no partner runs to the end of
            // the pattern.
            const size_t end = f.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? f.size() : end;
            out.push_back({Token::Literal, std::string(f.substr(i + 1, stop - i - 1))});
            i = stop;
        } else if (c == '\\' && i + 1 < f.size()) {
            out.push_back({Token::Literal, std::string(1, f[++i])});
        } else if (c == '0' || c == '#') {
            out.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
            seenPlaceholder = true;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && !inFraction && seenPlaceholder && i + 1 < f.size() && (f[i + 1] == '0' || f[i + 1] == '#')) {
            // Only a comma after a placeholder and right before another one groups; any other
            // comma is copied as text.
            grouping = true;
        } else {
            out.push_back({Token::Literal, std::string(1, c)});
        }
    }
}

std::string Custom(double value, std::string_view f) {
    std::vector<Token> ip, fp;
    bool grouping = false;
    Tokenize(f, ip, fp, grouping);
    int maxDecimals = 0, requiredDecimals = 0;
    for (auto& t : fp)
        if (t.kind != Token::Literal) {
            ++maxDecimals;
            // Decimals up to the last '0' must show: "0.0#" requires one and allows two.
            if (t.kind == Token::Zero) requiredDecimals = maxDecimals;
        }
    Digits d = RoundDigits(value, maxDecimals);
    std::string frac = d.fraction;
    while (static_cast<int>(frac.size()) > requiredDecimals && frac.back() == '0') frac.pop_back();

    int minInteger = 0;
    bool counting = false;
    for (auto& t : ip) {
        if (t.kind == Token::Zero) counting = true;
        // From the first '0' on, each placeholder demands a digit, '#' included: "#0#" pads to
        // two.
        if (counting && t.kind != Token::Literal) ++minInteger;
    }
    // A zero integer part starts out empty, so 0.5 under "#.##" gives .5; a '0' placeholder pads
    // it back in.
    std::string integer = d.integer == "0" ? "" : d.integer;
    if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');

    std::string out;
    if (grouping) {
        // Literals around the digits stay where they are; literals between them are dropped.
        size_t first = ip.size(), last = 0;
        for (size_t i = 0; i < ip.size(); ++i)
            if (ip[i].kind != Token::Literal) { first = std::min(first, i); last = i; }
        for (size_t i = 0; i < first && i < ip.size(); ++i) out += ip[i].text;
        out += Group(integer);
        for (size_t i = last + 1; i < ip.size() && first < ip.size(); ++i) out += ip[i].text;
    } else {
        // Digits fill the placeholders from the right; the leftmost one takes any extra digits.
        size_t leftmost = ip.size();
        for (size_t i = 0; i < ip.size(); ++i)
            if (ip[i].kind != Token::Literal) { leftmost = i; break; }
        std::string reversed;
        size_t remaining = integer.size();
        // Built backwards so digits line up on the right: 1234 under "0:00" places 4, 3 and ':',
        // then the leftmost '0' takes 12, giving 12:34.
        for (size_t k = ip.size(); k-- > 0;) {
            const Token& t = ip[k];
            if (t.kind == Token::Literal) {
                reversed.append(t.text.rbegin(), t.text.rend());
            } else if (k == leftmost) {
                reversed.append(integer.rend() - static_cast<std::ptrdiff_t>(remaining), integer.rend());
                remaining = 0;
            } else if (remaining > 0) {
                reversed += integer[--remaining];
            }
        }
        out.assign(reversed.rbegin(), reversed.rend());
    }
    // The point is written only if decimals survive the trimming; literals stay either way, so 3
    // under "0.#s" gives 3s.
    if (!frac.empty()) {
        out += '.';
        size_t next = 0;
        for (auto& t : fp) {
            if (t.kind == Token::Literal) out += t.text;
            else if (next < frac.size()) out += frac[next++];
        }
    } else {
        for (auto& t : fp)
            if (t.kind == Token::Literal) out += t.text;
    }
    // The minus goes before any leading literal: -5 under "$0" gives -$5.
    return Sign(value, d) + out;
}

std::string Single(double value, std::string_view f) {
    if (f.empty()) return NumberFormat::Plain(value);
    if (IsStandard(f)) return Standard(value, f);
    return Custom(value, f);
}

}  // namespace

std::string NumberFormat::Plain(double value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const double mag = std::fabs(value);
    // Zero leaves early because log10 has no finite result for it.
    if (mag == 0) return "0";
    const int intDigits = static_cast<int>(std::floor(std::log10(mag))) + 1;
    // Shares out seven significant digits: 1234.5 has 4 integer digits and gets 3 decimals; 0.05
    // counts as -1 and gets 8.
    const int decimals = std::clamp(7 - intDigits, 0, 15);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    // Only text with a point is trimmed; 12345670 has none and keeps its last zero.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -1e-20 trims down to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string NumberFormat::Format(double value, std::string_view format) {
    if (format.find('{') == std::string_view::npos && format.find('}') == std::string_view::npos)
        return Single(value, format);
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested first, so {{0}} gives {0} and not the number.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                // Only the first colon splits, so {0:0:00} passes on "0:00" whole.
                const size_t colon = inner.find(':');
                std::string_view index = inner.substr(0, colon);
                if (index == "0") {
                    out += Single(value, colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1));
                    i = close;
                    continue;
                }
            }
        }
        // A brace that opens no valid {0} falls through to here and is copied.
        out += c;
    }
    return out;
}

}  // namespace lumen
