// Where the surface picture lands on the printed page.
#include <gtest/gtest.h>

#include "output/print_layout.h"

TEST(PrintLayout, Layout) {
    struct Case {
        const char* name;
        int32_t w, h, pw, ph;
        PixelRect expected;
    };
    const Case cases[] = {
        // Wider than the page: full width, centred vertically.
        {"wider", 400, 100, 1000, 1000, {0, 375, 1000, 250}},
        // Taller: full height, centred horizontally.
        {"taller", 100, 400, 1000, 1000, {375, 0, 250, 1000}},
        {"exactly proportional", 200, 300, 400, 600, {0, 0, 400, 600}},
        {"same size", 300, 200, 300, 200, {0, 0, 300, 200}},
        // Spare width 5: X = 2.5 goes to 2; spare 7: X = 3.5 goes to 4.
        {"spare width 5", 100, 100, 105, 100, {2, 0, 100, 100}},
        {"spare width 7", 100, 100, 107, 100, {4, 0, 100, 100}},
        {"spare height 5", 100, 100, 100, 105, {0, 2, 100, 100}},
        {"spare height 7", 100, 100, 100, 107, {0, 4, 100, 100}},
        // h / s = 666.67 rounds to 667; Y = 166.5 goes to 166.
        {"rounded size", 3, 2, 1000, 1000, {0, 166, 1000, 667}},
        // h / s = 36.5 goes to 36 and (100 - 36) / 2 = 32.
        {"half in size to even", 200, 73, 100, 100, {0, 32, 100, 36}},
        // A screen surface on A4 at 1200 dpi: H = 8145.55 gives 8146, Y = 2776.5 gives 2776.
        {"A4 1200 dpi", 400, 340, 9583, 13699, {0, 2776, 9583, 8146}},
        {"shrunk onto a small page", 4000, 1000, 400, 400, {0, 150, 400, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PixelRect> got = ComputePrintLayout(c.w, c.h, c.pw, c.ph);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->left, c.expected.left);
        EXPECT_EQ(got->top, c.expected.top);
        EXPECT_EQ(got->width, c.expected.width);
        EXPECT_EQ(got->height, c.expected.height);
    }
}

TEST(PrintLayout, EmptySizesGiveNoLayout) {
    EXPECT_FALSE(ComputePrintLayout(0, 100, 1000, 1000));
    EXPECT_FALSE(ComputePrintLayout(100, 100, 0, 1000));
    EXPECT_FALSE(ComputePrintLayout(100, 100, 1000, -1));
}
