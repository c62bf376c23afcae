// Which cells a copy paints itself, and which copies can be made at all.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "output/copy_cells.h"

namespace {

constexpr int32_t Wall = 10, Open = 11, Entrance = 12, Exit = 13;

// A grid of bounds (boundX, boundY), every cell open.
CellGrid OpenGrid(int32_t boundX, int32_t boundY) {
    CellGrid grid;
    grid.boundX = boundX;
    grid.boundY = boundY;
    grid.cells.assign(size_t(boundX + 1) * size_t(boundY + 1), 1);
    return grid;
}

std::vector<CellBox> Painted(const CopiedMaze& maze, int width, int height) {
    std::vector<CellBox> boxes;
    ForEachCellBeyondSurface(maze, width, height,
                             [&](const CellBox& box) { boxes.push_back(box); });
    return boxes;
}

std::vector<std::vector<int32_t>> AsRows(const std::vector<CellBox>& boxes) {
    std::vector<std::vector<int32_t>> rows;
    for (const CellBox& b : boxes)
        rows.push_back({b.x1, b.y1, b.x2, b.y2, b.color});
    return rows;
}

}  // namespace

TEST(CopyCells, CellsBeyondTheSurface) {
    struct Case {
        const char* name;
        int32_t boundX, boundY, mazeX, mazeY;
        int width, height;
        std::vector<std::vector<int32_t>> expected;  // x1, y1, x2, y2, colour per cell
    };
    // Cells of 10 pixels; cell (j, i) covers up to (10 (j + 1), 10 (i + 1)) on the surface.
    const Case cases[] = {
        {"surface holds every cell", 4, 4, 4, 3, 50, 40, {}},
        {"last column cut",
         4,
         4,
         4,
         3,
         49,
         40,
         {{30, 0, 40, 10, Open}, {30, 10, 40, 20, Open}, {30, 20, 40, 30, Open}}},
        {"last row cut",
         4,
         4,
         3,
         2,
         40,
         29,
         {{0, 10, 10, 20, Open}, {10, 10, 20, 20, Exit}, {20, 10, 30, 20, Open}}},
        {"nothing visible", 4, 4, 2, 1, 0, 0, {{0, 0, 10, 10, Exit}, {10, 0, 20, 10, Entrance}}},
        // A maze size the grid does not reach stops at the grid's bounds.
        {"maze larger than its grid",
         2,
         1,
         5,
         4,
         0,
         0,
         {{0, 0, 10, 10, Open}, {10, 0, 20, 10, Entrance}}},
    };
    for (const Case& c : cases) {
        const CellGrid grid = OpenGrid(c.boundX, c.boundY);
        const CopiedMaze maze{grid, c.mazeX, c.mazeY, 10, {Wall, Open, Entrance, Exit}};
        EXPECT_EQ(AsRows(Painted(maze, c.width, c.height)), c.expected) << c.name;
    }
}

TEST(CopyCells, WallsTakeTheWallColour) {
    CellGrid grid = OpenGrid(3, 3);
    grid(1, 1) = 0;
    const CopiedMaze maze{grid, 1, 1, 7, {Wall, Open, Entrance, Exit}};
    EXPECT_EQ(AsRows(Painted(maze, 0, 0)), (std::vector<std::vector<int32_t>>{{0, 0, 7, 7, Wall}}));
}

TEST(CopyCells, CopyFits) {
    const int32_t intMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int32_t wallSize, mazeX, mazeY;
        int64_t maxBytes;
        bool fits;
    };
    const Case cases[] = {
        {"small", 10, 9, 7, 4 * 90 * 70, true},
        {"one byte over the limit", 10, 9, 7, 4 * 90 * 70 - 1, false},
        // The far corner, one cell beyond the cells, is the last pixel coordinate.
        {"far corner at the largest int", 1, intMax - 1, 1, int64_t(1) << 40, true},
        {"far corner beyond int", 1, intMax, 1, int64_t(1) << 40, false},
        {"height beyond int", 1, 1, intMax, int64_t(1) << 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyFits(c.wallSize, c.mazeX, c.mazeY, c.maxBytes), c.fits) << c.name;
}
