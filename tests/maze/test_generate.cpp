// Maze generation: every result is a perfect maze in the grid layout the renderer expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/random.h"
#include "support/perfect_maze.h"

namespace {
void MakeGrid(int32_t x, int32_t y) {
    MazeX = x;
    MazeY = y;
    SetUpGrid();
}

// The carving steps written out plainly, one draw at a time, as a reference for the fast carver:
// the same seed must give the same cells, the same last order and the same random source state.
// The carver takes a probe's product exactly; the doubles here differ from it only for a draw
// within one rounding step below a room's edge, which these seeds do not give.
void ReferenceCarve(float seed) {
    constexpr Step orders[4][4] = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}},
                                   {{0, 1}, {0, -1}, {1, 0}, {-1, 0}},
                                   {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
                                   {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    auto isFree = [](int32_t x, int32_t y) {
        return x < MazeX && x > 1 && y < MazeY && y > 1 && MazeGrid(x, y) == 0;
    };
    SeedRandom(seed);
    std::fill(MazeGrid.cells.begin(), MazeGrid.cells.end(), 0);
    int64_t steps = 0;
    do {
        int32_t x = 2 * int32_t(std::floor(NextRandom() * (MazeX - 1) / 2)) + 2;
        int32_t y = 2 * int32_t(std::floor(NextRandom() * (MazeY - 1) / 2)) + 2;
        if (steps == 0) MazeGrid(x, y) = 1;
        if (MazeGrid(x, y) == 0) continue;
        for (bool moved = true; moved;) {
            const int k = int(std::floor(4 * NextRandom()));
            std::copy(std::begin(orders[k]), std::end(orders[k]), Directions.begin());
            moved = false;
            for (const Step& d : Directions)
                if (isFree(x + 2 * d.dx, y + 2 * d.dy)) {
                    MazeGrid(x + d.dx, y + d.dy) = 1;
                    x += 2 * d.dx;
                    y += 2 * d.dy;
                    MazeGrid(x, y) = 1;
                    ++steps;
                    moved = true;
                    break;
                }
        }
    } while (double(MazeX - 1) * double(MazeY - 1) / 4 > double(steps + 1));
}
}  // namespace

TEST(Generate, PerfectMaze) {
    const struct {
        int x, y;
    } sizes[] = {{3, 3}, {5, 3}, {3, 5}, {5, 5}, {37, 27}, {7, 101}, {99, 9}, {381, 189}};
    for (const auto& s : sizes)
        for (float seed : {0.0f, 1.5f, 43210.125f, 86399.999f}) {
            SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y) + " seed " +
                         std::to_string(seed));
            MakeGrid(s.x, s.y);
            GenerateWithSeed(seed);
            EXPECT_EQ(MazeX, s.x);
            EXPECT_EQ(MazeY, s.y);
            EXPECT_EQ(PerfectMazeProblem(), "");
        }
}

TEST(Generate, SmallestMazesAreFixed) {
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    const struct {
        int32_t x, y;
        Cells open;
    } rows[] = {
        {3, 3, {{2, 2}}},
        {5, 3, {{2, 2}, {3, 2}, {4, 2}}},
        {3, 5, {{2, 2}, {2, 3}, {2, 4}}},
    };
    for (const auto& r : rows)
        for (float seed : {0.0f, 7.25f, 50000.5f}) {
            MakeGrid(r.x, r.y);
            GenerateWithSeed(seed);
            for (int32_t j = 0; j <= r.x; ++j)
                for (int32_t i = 0; i <= r.y; ++i) {
                    const bool open =
                        std::find(r.open.begin(), r.open.end(), std::pair(j, i)) != r.open.end();
                    ASSERT_EQ(MazeGrid(j, i), open ? 1 : 0)
                        << r.x << "x" << r.y << " seed " << seed << " cell " << j << "," << i;
                }
        }
}

TEST(Generate, SameSeedSameMaze) {
    MakeGrid(61, 41);
    GenerateWithSeed(1234.567f);
    const std::vector<int32_t> first = MazeGrid.cells;
    GenerateWithSeed(1234.567f);
    EXPECT_TRUE(MazeGrid.cells == first);
}

TEST(Generate, DrawsFollowTheReference) {
    const struct {
        int32_t x, y;
    } sizes[] = {{3, 3}, {5, 3}, {7, 7}, {37, 27}, {101, 11}, {199, 137}, {4101, 7}, {5, 4101}};
    for (const auto& size : sizes)
        for (float seed : {0.0f, 0.001f, 12345.678f, 86399.5f}) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " seed " +
                         std::to_string(seed));
            MakeGrid(size.x, size.y);
            GenerateWithSeed(seed);
            const std::vector<int32_t> carved = MazeGrid.cells;
            const auto order = Directions;
            const double nextDraw = NextRandom();
            ReferenceCarve(seed);
            EXPECT_TRUE(MazeGrid.cells == carved);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(order[i].dx, Directions[i].dx);
                EXPECT_EQ(order[i].dy, Directions[i].dy);
            }
            EXPECT_EQ(nextDraw, NextRandom());
        }
}

TEST(Generate, DifferentSeedsDiffer) {
    MakeGrid(61, 41);
    GenerateWithSeed(1234.567f);
    const std::vector<int32_t> first = MazeGrid.cells;
    GenerateWithSeed(1234.568f);
    EXPECT_TRUE(MazeGrid.cells != first);
}

TEST(Generate, IsFreeAnswersOutsideWithoutReading) {
    // A grid with no cells at all: any read would fault (and fails under AddressSanitizer).
    MazeX = 9;
    MazeY = 7;
    MazeGrid = CellGrid{};
    for (int32_t x : {0, 1, 9, 10})
        EXPECT_EQ(ISFREE(x, 4), 0) << x;  // 0, 1, MazeX, MazeX + 1
    for (int32_t y : {0, 1, 7, 8})
        EXPECT_EQ(ISFREE(4, y), 0) << y;  // 0, 1, MazeY, MazeY + 1
    EXPECT_EQ(ISFREE(-5, 4), 0);
    EXPECT_EQ(ISFREE(4, 100), 0);
}

TEST(Generate, IsFreeInside) {
    MakeGrid(9, 7);
    EXPECT_EQ(ISFREE(4, 4), -1);
    MazeGrid(4, 4) = 1;
    EXPECT_EQ(ISFREE(4, 4), 0);
    EXPECT_EQ(ISFREE(8, 6), -1);  // the last room before the border
}

TEST(Generate, DirectionOrdersAreEven) {
    SeedRandom(99.0);
    int firstLeft = 0, firstRight = 0, firstUp = 0, firstDown = 0;
    constexpr int refills = 40000;
    for (int n = 0; n < refills; ++n) {
        RANDOMDIRECTIONS();
        const Step first = Directions[0];
        // In every order the second step is the opposite of the first, the last two the other axis.
        ASSERT_EQ(Directions[1].dx, -first.dx);
        ASSERT_EQ(Directions[1].dy, -first.dy);
        ASSERT_EQ(Directions[2].dx + Directions[3].dx + Directions[2].dy + Directions[3].dy, 0);
        ASSERT_TRUE((Directions[2].dx == 0) != (first.dx == 0));
        firstLeft += first.dx == -1;
        firstRight += first.dx == 1;
        firstUp += first.dy == -1;
        firstDown += first.dy == 1;
    }
    for (int count : {firstLeft, firstRight, firstUp, firstDown}) {
        EXPECT_GT(count, refills / 4 * 0.95);
        EXPECT_LT(count, refills / 4 * 1.05);
    }
}

TEST(Generate, GenerateFixesMismatchedGrid) {
    // Sizes below 3 are raised to 3 and even ones lowered to odd (an even size never lets the
    // end test be met); the grid then must match them before carving.
    const struct {
        int32_t x, y, fixedX, fixedY;
    } cases[] = {{1, 1, 3, 3}, {8, 6, 7, 5}, {2, 9, 3, 9}, {0, 10, 3, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "x" + std::to_string(c.y));
        MazeX = c.x;
        MazeY = c.y;
        SetUpGrid();
        GenerateWithSeed(3.0f);
        EXPECT_EQ(MazeX, c.fixedX);
        EXPECT_EQ(MazeY, c.fixedY);
        EXPECT_EQ(MazeGrid.boundX, c.fixedX);
        EXPECT_EQ(MazeGrid.boundY, c.fixedY);
        EXPECT_EQ(PerfectMazeProblem(), "");
    }
}

TEST(Generate, GridMemoryFollowsSize) {
    // A drag's small steps reuse the grid's memory; a size far below what it holds gives it back.
    const struct {
        const char* name;
        int32_t fromX, fromY, toX, toY;
        bool kept;
    } cases[] = {
        {"drag step at 8K", 1535, 849, 1533, 847, true},
        {"small to large", 77, 57, 1535, 849, false},
        {"8K to a small window", 1535, 849, 77, 57, false},
        {"16K to 4K", 3071, 1727, 765, 417, false},
        {"small sizes", 77, 57, 7, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid(c.fromX, c.fromY);
        GenerateWithSeed(2.5f);
        const int32_t* before = MazeGrid.cells.data();
        const size_t held = MazeGrid.cells.capacity();
        MakeGrid(c.toX, c.toY);
        GenerateWithSeed(2.5f);
        // Kept: the same memory. Given back (or grown): exactly what the new size needs.
        const size_t needed = size_t(c.toX + 1) * size_t(c.toY + 1);
        if (c.kept) {
            EXPECT_EQ(MazeGrid.cells.data(), before);
            EXPECT_EQ(MazeGrid.cells.capacity(), held);
        } else {
            EXPECT_EQ(MazeGrid.cells.capacity(), needed);
        }
        EXPECT_EQ(PerfectMazeProblem(), "");
    }
}
