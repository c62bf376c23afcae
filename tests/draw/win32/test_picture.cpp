// The control's picture on Windows: its DIB section kept across resizes while it is large
// enough and not far larger, grown with headroom, and the overlap kept in every case.
#include <gtest/gtest.h>

#include "draw/win32/picture.h"

namespace {
constexpr uint32_t Background = 0x00C0C0C0;

// Fills the picture with words that tell each pixel's place.
void Number(const Picture& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.row(y)[x] = uint32_t(y) << 16 | uint32_t(x);
}

// Every pixel is its number inside kept (width x height) and the background elsewhere.
void ExpectKept(const Picture& picture, int width, int height) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t expected =
                x < width && y < height ? uint32_t(y) << 16 | uint32_t(x) : Background;
            ASSERT_EQ(picture.pixels.row(y)[x], expected) << "pixel " << x << ", " << y;
        }
}

struct ResizeCase {
    const char* name;
    int fromW, fromH, toW, toH;
    bool sameSection;
    int capacityW, capacityH;  // of the section afterwards
};

class ResizePictureTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizePictureTest, KeepsTheOverlapAndTheSectionWhileItFits) {
    const ResizeCase c = GetParam();
    Picture picture = NewPicture(c.fromW, c.fromH);
    ASSERT_NE(picture.bitmap, nullptr);
    Number(picture);
    const HBITMAP before = picture.bitmap;
    ASSERT_TRUE(ResizePicture(picture, c.toW, c.toH, Background));
    EXPECT_EQ(picture.bitmap == before, c.sameSection);
    EXPECT_EQ(picture.capacity.width, c.capacityW);
    EXPECT_EQ(picture.capacity.height, c.capacityH);
    EXPECT_EQ(picture.pixels.stride, c.capacityW);
    EXPECT_EQ(picture.width, c.toW);
    EXPECT_EQ(picture.pixels.height, c.toH);
    ExpectKept(picture, std::min(c.fromW, c.toW), std::min(c.fromH, c.toH));
    FreePicture(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ResizePictureTest,
    testing::Values(ResizeCase{"Shrink", 800, 600, 790, 590, true, 800, 600},
                    ResizeCase{"Narrower", 800, 600, 400, 600, true, 800, 600},
                    ResizeCase{"Grow", 800, 600, 810, 610, false, 1200, 900},
                    ResizeCase{"GrowOneSide", 800, 600, 800, 601, false, 800, 900},
                    ResizeCase{"FarSmaller", 2000, 1500, 300, 200, false, 300, 200},
                    ResizeCase{"GrowPastHeadroom", 100, 100, 400, 120, false, 400, 150}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST(ResizePicture, GrowsBackWithinItsHeadroomAfterAShrink) {
    // A border drag: shrink, then grow back past the first size but within the headroom.
    Picture picture = NewPicture(800, 600);
    ASSERT_TRUE(ResizePicture(picture, 900, 700, Background));  // 1200 x 900 now
    const HBITMAP grown = picture.bitmap;
    Number(picture);
    ASSERT_TRUE(ResizePicture(picture, 850, 650, Background));
    ASSERT_TRUE(ResizePicture(picture, 1100, 880, Background));
    EXPECT_EQ(picture.bitmap, grown);
    ExpectKept(picture, 850, 650);
    FreePicture(picture);
}
}  // namespace
