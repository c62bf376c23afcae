// Numbers as settings text: writing " 100"/"-8" and reading the number a text holds.
#include <gtest/gtest.h>

#include <string>

#include "settings/number_text.h"

// The first character is the place of the sign: a blank for zero and above, a minus below. Put
// straight after "Left=", this gives "Left= 100" or "Left=-8".
TEST(NumberText, WritesBlankOrMinus) {
    EXPECT_EQ(NumberText(100), std::string(" 100"));
    EXPECT_EQ(NumberText(0), std::string(" 0"));
    EXPECT_EQ(NumberText(-8), std::string("-8"));
    // This value has no positive counterpart in int32_t, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(NumberText(INT32_MIN), std::string("-2147483648"));
    EXPECT_EQ(NumberText(16711680), std::string(" 16711680"));
}

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Reading stops at the first
// character that does not fit, so "&b102" is binary 10, which is 2, and a text with no number
// gives 0. A bare "&" means octal, "&17" being 8 + 7 = 15. Numbers outside int32_t are held to the
// nearer bound.
TEST(NumberText, ReadsNumber) {
    const struct {
        const char* text;
        int32_t number;
    } rows[] = {
        {"12.5", 12},
        {"13.5", 14},
        {"-12.5", -12},
        {"0.5", 0},
        {"1.5", 2},
        {"0.51", 1},
        {" 7", 7},
        {"\t\r\n 7", 7},
        {"7 cells", 7},
        {"7.2.3", 7},
        {"", 0},
        {"  ", 0},
        {"abc", 0},
        {"-8", -8},
        {"+4.5", 4},
        {"+5.5", 6},
        {"-", 0},
        {".", 0},
        {".5", 0},
        {".51", 1},
        {"5.", 5},
        {"- 5", 0},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1d3", 1000},
        {"1D+3", 1000},
        {"25e-1", 2},
        {"35e-1", 4},
        {"1e", 1},
        {"1e+", 1},
        {"2ex", 2},
        {"1e-999", 0},
        {"0e999999999", 0},
        {"0.000000000000000000001e22", 10},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HfFz", 255},
        {"&H", 0},
        {"&B101", 5},
        {"&b102", 2},
        {"&O17", 15},
        {"&Q17", 15},
        {"&q8", 0},
        {"&17", 15},
        {"&8", 0},
        {"&", 0},
        {"&Z1", 0},
        {"  &H10", 16},
        {"& H10", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999", INT32_MAX},
        {"-1e300", INT32_MIN},
        {"1e999999999999", INT32_MAX},
        {"2147483646.5", 2147483646},
        {"&HFFFFFFFFFF", INT32_MAX},
        {"&B11111111111111111111111111111111111", INT32_MAX},
        {"16711680", 16711680},
        {"-1", -1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(NumberOfText(r.text), r.number) << "of the text \"" << r.text << '"';
}

TEST(NumberText, ReadsBackEveryWrittenValue) {
    // The counter has 64 bits because the last step carries it past INT32_MAX, which would
    // overflow an int32_t.
    for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 65537 * 13) {
        const auto value = static_cast<int32_t>(v);
        ASSERT_EQ(NumberOfText(NumberText(value)), value);
    }
    // The steps of 851981 from INT32_MIN do not land on INT32_MAX, so the upper bound is tested by
    // itself.
    EXPECT_EQ(NumberOfText(NumberText(INT32_MAX)), INT32_MAX);
}
