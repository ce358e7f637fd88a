/*
 * Formats a table of numbers with standard, composite and custom format strings and compares each
 * text exactly.
 */
#include <gtest/gtest.h>

#include "engine/feedback/NumberFormat.h"

namespace lumen {
namespace {

TEST(NumberFormatTest, FormatsTheInterfacesNumberFormats) {
    struct Case { double value; const char* format; const char* expected; };
    // Halves round away from zero, so 2.5 gives 3 and -1234.5 gives -1,235. Rounding may carry
    // into a new group, as 999.996 does, and a negative value that rounds to zero loses its sign.
    // D3 pads digits only, with the minus sign in front.
    const Case cases[] = {
        {12345, "N0", "12,345"},       {-1234.5, "N0", "-1,235"},   {2.5, "N0", "3"},
        {999.996, "N2", "1,000.00"},   {0.4, "N0", "0"},            {1234567.891, "N2", "1,234,567.89"},
        {7, "D3", "007"},              {1234, "D3", "1234"},        {-7, "D3", "-007"},
        {3.14159, "F1", "3.1"},        {12.5, "{0}", "12.5"},       {100, "+{0}", "+100"},
        {30, "{0} secs", "30 secs"},   {12345, "Score {0:N0}", "Score 12,345"},
        {5, "{{0}} {0}", "{0} 5"},     {59.3, "0:00.0", "0:59.3"},  {5.25, "0:00.0", "0:05.3"},
        {0, "0:00.0", "0:00.0"},       {7, "000.0", "007.0"},       {123.44, "000.0", "123.4"},
        {0.5, "#.##", ".5"},           {5, "#.##", "5"},            {1234567, "#,##0", "1,234,567"},
        {42, "'#'0", "#42"},           {0.1 + 0.2, "", "0.3"},      {1e12, "{0}", "1000000000000"},
        {-0.0001, "0.0", "0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.format << " " << c.value;
}

}  // namespace
}  // namespace lumen
