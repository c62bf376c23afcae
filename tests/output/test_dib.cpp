// The DIB block and .bmp file bytes of the clipboard image.
#include <gtest/gtest.h>

#include <vector>

#include "output/dib.h"

using Bytes = std::vector<uint8_t>;

namespace {

// The 40-byte header a width x height 32-bit block must start with.
Bytes Header(uint8_t width, uint8_t height) {
    Bytes h(40, 0);
    h[0] = 40;
    h[4] = width;
    h[8] = height;
    h[12] = 1;
    h[14] = 32;
    return h;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(Dib, BlockBytes) {
    const struct {
        const char* name;
        int width, height;
        std::vector<uint32_t> pixels;
        int stride;
        Bytes expected;
    } rows[] = {
        {"1x1 keeps blue green red order",
         1,
         1,
         {0xFF123456},
         1,
         Concat(Header(1, 1), {0x56, 0x34, 0x12, 0xFF})},
        {"2x2 rows bottom first",
         2,
         2,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00010203},
         2,
         Concat(Header(2, 2), {0xFF, 0x00, 0x00, 0xFF, 0x03, 0x02, 0x01, 0xFF,  // bottom row
                               0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF})},
        {"3x1 one row, left to right",
         3,
         1,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
         3,
         Concat(Header(3, 1),
                {0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF})},
        {"1x3 one column, bottom first",
         1,
         3,
         {0x00000001, 0x00000002, 0x00000003},
         1,
         Concat(Header(1, 3), {0x03, 0, 0, 0xFF, 0x02, 0, 0, 0xFF, 0x01, 0, 0, 0xFF})},
        // Rows three values apart: the value after each row's end is not part of the image.
        {"2x2 rows wider than the image",
         2,
         2,
         {0x00000011, 0x00000022, 0x00ABCDEF, 0x00000033, 0x00000044},
         3,
         Concat(Header(2, 2),
                {0x33, 0, 0, 0xFF, 0x44, 0, 0, 0xFF, 0x11, 0, 0, 0xFF, 0x22, 0, 0, 0xFF})},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DibBlock(r.width, r.height, r.pixels, r.stride), r.expected) << r.name;
}

TEST(Dib, BlockSize) {
    // 40 + 4 * w * h, with the multi-byte header fields little-endian.
    const std::vector<uint32_t> pixels(300 * 257, 0x00FFFF);
    const Bytes dib = DibBlock(300, 257, pixels, 300);
    ASSERT_EQ(dib.size(), size_t(40 + 4 * 300 * 257));
    EXPECT_EQ(dib[4] | (dib[5] << 8), 300);
    EXPECT_EQ(dib[8] | (dib[9] << 8), 257);
    EXPECT_EQ(Bytes(dib.begin() + 16, dib.begin() + 40), Bytes(24, 0));
}

TEST(Dib, WrongPixelCountGivesNothing) {
    const std::vector<uint32_t> pixels(5, 0);
    EXPECT_TRUE(DibBlock(2, 3, pixels, 2).empty());
    EXPECT_TRUE(DibBlock(2, 2, pixels, 4).empty());
    EXPECT_TRUE(DibBlock(3, 1, pixels, 2).empty());  // a row longer than the stride
    EXPECT_TRUE(DibBlock(-1, -5, pixels, 1).empty());
    // Sizes whose products wrap around: (h - 1) * stride + w, and 4 * w * h.
    const size_t wrapping = SIZE_MAX / 2 + 1;
    EXPECT_TRUE(DibBlock(1, 3, pixels, wrapping).empty());
    EXPECT_TRUE(DibBlock(INT32_MAX, INT32_MAX, pixels, size_t(INT32_MAX)).empty());
}

TEST(Dib, BmpFileHeader) {
    const Bytes dib = DibBlock(1, 1, std::vector<uint32_t>{0x00ABCDEF}, 1);
    const Bytes file = BmpFile(dib);
    const Bytes header{'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    ASSERT_EQ(file.size(), header.size() + dib.size());
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 14), header);
    EXPECT_EQ(Bytes(file.begin() + 14, file.end()), dib);
}
