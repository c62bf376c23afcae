// Painting a window in bands: each pixel of the area comes from the painter at its own place,
// whatever the bands, and nothing outside the area is written.
#include <gtest/gtest.h>

#include "draw/win32/band_paint.h"
#include "draw/win32/picture.h"
#include "place_painter.h"

namespace {
constexpr uint32_t Untouched = 0x00ABCDEF;

struct BandCase {
    const char* name;
    int width, height;  // of the window's pixels
    RECT area;
};

class PaintInBandsTest : public testing::TestWithParam<BandCase> {};

TEST_P(PaintInBandsTest, PaintsEachPixelOfTheAreaFromItsPlaceAndNothingElse) {
    const BandCase c = GetParam();
    // A DIB section stands in for the screen: its device context takes the copies.
    Picture screen = NewPicture(c.width, c.height);
    ASSERT_NE(screen.bitmap, nullptr);
    FillPixels(screen.pixels, 0, 0, c.width, c.height, Untouched);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, screen.bitmap);
    ASSERT_TRUE(PaintInBands(dc, c.area, [](const PicturePixels& view, int x, int y) {
        PaintWords(view, x, y, Place);
    }));
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    const RECT& a = c.area;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const bool inside = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
            ASSERT_EQ(screen.pixels.row(y)[x], inside ? Place(x, y) : Untouched)
                << "pixel " << x << ", " << y;
        }
    FreePicture(screen);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, PaintInBandsTest,
    testing::Values(
        // 3000 pixels a row: bands of a few rows, the last one shorter.
        BandCase{"WideManyBands", 3100, 260, {40, 7, 3040, 251}},
        BandCase{"NarrowOneBand", 40, 900, {3, 2, 13, 897}},
        BandCase{"OnePixel", 20, 20, {19, 0, 20, 1}}, BandCase{"Empty", 20, 20, {5, 5, 5, 9}},
        // Two rows a band and one in the last, after bands of one pixel's width.
        BandCase{"VeryWide", 30000, 7, {0, 0, 30000, 5}},
        BandCase{"NarrowAfterWide", 3100, 300, {3000, 1, 3010, 299}}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });
}  // namespace
