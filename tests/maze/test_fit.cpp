// The fit computation: maze size from client area and cell size.
#include <gtest/gtest.h>

#include "maze/fit.h"

TEST(Fit, FitsClientArea) {
    const struct {
        const char* name;
        int width, height, wallSize, mazeX, mazeY;
    } rows[] = {
        {"400x360", 400, 360, 10, 37, 27},
        {"halves 36.5 and 27.5", 385, 355, 10, 35, 27},
        {"halves 37.5 and 26.5", 395, 345, 10, 37, 25},
        {"below halves", 394, 344, 10, 37, 25},
        {"empty client", 0, 0, 10, 3, 3},
        {"tiny client", 30, 90, 10, 3, 3},
        {"cell 5", 400, 360, 5, 77, 57},
        {"cell 40", 400, 360, 40, 7, 5},
        {"1000x760 at 5", 1000, 760, 5, 197, 137},
        {"474x311 default window", 474, 311, 10, 45, 23},
        {"3840x2100 at 5", 3840, 2100, 5, 765, 405},
        {"negative client", -500, -500, 5, 3, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const MazeSize size = FitMazeSize(r.width, r.height, r.wallSize);
        EXPECT_EQ(size.x, r.mazeX);
        EXPECT_EQ(size.y, r.mazeY);
    }
}

TEST(Fit, RoundsHalvesToEven) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{36.5, 36},  {37.5, 38},  {-0.5, 0},         {-1.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << "of " << c.value;
}

TEST(Fit, OddAtLeastThree) {
    const struct {
        int32_t in;
        int32_t out;
    } cases[] = {{0, 3}, {-2, 3},  {INT32_MIN, 3},        {2, 3}, {3, 3}, {4, 3},
                 {5, 5}, {38, 37}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(OddAtLeastThree(c.in), c.out) << "of " << c.in;
}

// Sizes given for 96 dpi at the window's resolution, a half going to the even neighbour; the
// band below which a scaled maze is fitted.
TEST(Fit, ScalesToTheResolution) {
    const struct {
        int pixels, dpi, scaled;
    } rows[] = {
        {10, 96, 10}, {10, 144, 15}, {10, 192, 20}, {5, 144, 8},   {7, 144, 10},
        {5, 120, 6},  {40, 192, 80}, {60, 144, 90}, {24, 168, 42}, {400, 144, 600},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ScaledToDpi(r.pixels, r.dpi), r.scaled) << r.pixels << " at " << r.dpi;
    // 725 x 487 at 144 dpi: cells of 15 below a band of 90 give 45 x 23 cells (at a band of
    // 60, 25 rows).
    EXPECT_EQ(FitMazeSize(725, 487, 15, 90), (MazeSize{45, 23}));
    EXPECT_EQ(FitMazeSize(725, 487, 15), (MazeSize{45, 25}));
    EXPECT_EQ(FitMazeSize(482, 323, 10), FitMazeSize(482, 323, 10, ToolbarBand));
}
