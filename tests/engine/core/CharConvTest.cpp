#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace lumen {
namespace {

// The web build reads floats through the portable parser; it must agree with the standard one
// on everything a content or settings file may hold, including what both reject.
TEST(CharConvTest, PortableParserAgreesWithFromChars) {
    const char* cases[] = {"1.5",  "-0.25", "42",    "1e3",   "2.5E-2", ".5",   "5.",     "0",     "-0",
                           "1.5abc", "12 ", " 1",  "+1",    "",       "abc",  "-",      "0x10",  "1e",
                           "1e40", "-1e40", "inf",  "-INF",  "1,5",    "3.4028234e38"};
    for (const std::string text : cases) {
        const char* first = text.data();
        const char* last = first + text.size();
        float expected = -7, actual = -7;
        const auto want = std::from_chars(first, last, expected);
        const auto got = ParseFloatPortably(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        if (want.ec == std::errc()) {
            EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
            EXPECT_EQ(actual, expected) << '"' << text << '"';
        } else {
            EXPECT_EQ(actual, -7) << "a rejected \"" << text << "\" leaves the value alone";
        }
    }
}

}  // namespace
}  // namespace lumen
