// The heading line of the printed page.
#include <gtest/gtest.h>

#include <string>

#include "output/print_heading.h"

TEST(PrintHeading, NameVersionDateAndTime) {
    struct Case {
        LocalDateTime when;
        const char* expected;
    };
    // Fields go in year first but print month first: {2024, 3, 5} gives 03-05-2024. Single digits
    // are padded to two, and the clock runs from 00 to 23.
    const Case cases[] = {
        {{2024, 3, 5, 14, 7, 9}, "Tarnel   v1.10        03-05-2024  14:07:09"},
        {{1999, 12, 31, 0, 0, 0}, "Tarnel   v1.10        12-31-1999  00:00:00"},
        {{2031, 11, 9, 23, 59, 58}, "Tarnel   v1.10        11-09-2031  23:59:58"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintHeading(c.when), std::string(c.expected));
}
