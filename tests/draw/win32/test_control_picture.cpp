// The graphic control's picture given by a painter: read back, it is what the painter paints
// inside the part that every resize since has kept, and the background elsewhere.
#include <gtest/gtest.h>

#include "draw/win32/graphic_surface.h"
#include "draw/win32/picture.h"
#include "draw/win32/surface_target.h"
#include "place_painter.h"

namespace {
constexpr int ControlId = 1;
constexpr int FaceElement = COLOR_BTNFACE;

// Gives the face colour back however a test ends: the prefix's colours outlive it.
struct FaceColourBack {
    COLORREF colour;
    ~FaceColourBack() { SetSysColors(1, &FaceElement, &colour); }
};

struct Step {
    int width, height;
};

struct KeptCase {
    const char* name;
    Step painted;
    std::vector<Step> resizes;
    Step kept;
};

class ControlPictureTest : public testing::TestWithParam<KeptCase> {
  protected:
    void SetUp() override {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        HWND control = CreateWindowExW(
            0, L"STATIC", L"Maze", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 60, 100, 100, window,
            reinterpret_cast<HMENU>(INT_PTR{ControlId}), nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        MakeGraphicControl(control);
        AttachSurface(window, ControlId, true);
    }
    void TearDown() override {
        DetachTarget();
        DestroyWindow(window);
    }
    HWND window = nullptr;
};

TEST_P(ControlPictureTest, IsThePaintersInsideTheKeptPartAndBackgroundElsewhere) {
    const KeptCase c = GetParam();
    SetSurfaceClientSize(c.painted.width, c.painted.height);
    PaintTarget([](const PicturePixels& view, int64_t x, int64_t y, RowWrites) {
        PaintWords(view, x, y, Place);
    });
    for (const Step& size : c.resizes)
        SetSurfaceClientSize(size.width, size.height);
    const PicturePixels picture = ControlPixels(window, ControlId);
    const Step last = c.resizes.empty() ? c.painted : c.resizes.back();
    ASSERT_EQ(picture.width, last.width);
    ASSERT_EQ(picture.height, last.height);
    const uint32_t background = PixelOfColorRef(GetSysColor(COLOR_BTNFACE));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool kept = x < c.kept.width && y < c.kept.height;
            ASSERT_EQ(picture.row(y)[x], kept ? Place(x, y) : background)
                << "pixel " << x << ", " << y;
        }
}

// A copy within the control's own picture to lower rows and further right takes every pixel
// from the picture as it was before the copy, though source and destination overlap.
TEST_F(ControlPictureTest, CopiesWithinItsOwnPictureFromBeforeTheCopy) {
    SetSurfaceClientSize(40, 30);
    PaintTarget([](const PicturePixels& view, int64_t x, int64_t y, RowWrites) {
        PaintWords(view, x, y, Place);
    });
    CopyArea(window, ControlId, 2, 3, 22, 23, 5, 7);  // (2, 3)-(22, 23) moved by (+3, +4)
    const PicturePixels picture = ControlPixels(window, ControlId);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool moved = x >= 5 && x <= 25 && y >= 7 && y <= 27;
            ASSERT_EQ(picture.row(y)[x], moved ? Place(x - 3, y - 4) : Place(x, y))
                << "pixel " << x << ", " << y;
        }
}

// A new face colour takes the place of the old one in the painter's pixels and in the background
// that a resize showed, before the picture is made.
TEST_F(ControlPictureTest, TakesANewFaceColourBeforeThePictureIsMade) {
    const COLORREF before = GetSysColor(FaceElement), after = before ^ 0x00402010;
    const uint32_t oldFace = PixelOfColorRef(before), newFace = PixelOfColorRef(after);
    // Every seventh pixel of the painter's is in the face colour, as the margins are.
    const auto painted = [oldFace](int64_t x, int64_t y) {
        return (x + y) % 7 == 0 ? oldFace : Place(x, y);
    };
    SetSurfaceClientSize(300, 200);
    PaintTarget([painted](const PicturePixels& view, int64_t x, int64_t y, RowWrites) {
        PaintWords(view, x, y, painted);
    });
    SetSurfaceClientSize(340, 230);
    ASSERT_TRUE(SetSysColors(1, &FaceElement, &after));
    const FaceColourBack back{before};
    FollowFaceColor();
    const PicturePixels picture = ControlPixels(window, ControlId);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t word = x < 300 && y < 200 ? painted(x, y) : oldFace;
            ASSERT_EQ(picture.row(y)[x], word == oldFace ? newFace : word)
                << "pixel " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Resizes, ControlPictureTest,
    testing::Values(
        KeptCase{"NoResize", {300, 200}, {}, {300, 200}},
        KeptCase{"Grown", {300, 200}, {{340, 230}}, {300, 200}},
        KeptCase{"ShrunkThenGrown", {300, 200}, {{250, 220}, {280, 150}, {320, 240}}, {250, 150}}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });
}  // namespace
