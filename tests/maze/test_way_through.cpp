// The way through: its length on small grids drawn by hand, and on generated mazes, where it
// must be the one simple path a perfect maze has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/way_through.h"

namespace {

// A grid from rows of text, '.' open and '#' wall, row 1 first; column and row 0 stay 0.
CellGrid GridOf(const std::vector<std::string>& rows) {
    CellGrid grid;
    grid.boundX = int32_t(rows[0].size());
    grid.boundY = int32_t(rows.size());
    grid.cells.assign(size_t(grid.boundX + 1) * size_t(grid.boundY + 1), 0);
    for (int32_t y = 1; y <= grid.boundY; ++y)
        for (int32_t x = 1; x <= grid.boundX; ++x)
            grid(x, y) = rows[size_t(y - 1)][size_t(x - 1)] == '.' ? 1 : 0;
    return grid;
}

}  // namespace

TEST(WayThrough, LengthOnDrawnGrids) {
    const struct {
        std::vector<std::string> rows;
        int32_t expected;
    } cases[] = {
        // The smallest maze: one room between the entrance and the exit.
        {{"###", "#.#", "###"}, 3},
        // Entrance (2, 1), down, along the row, down to the exit (4, 5).
        {{"#####", "#...#", "###.#", "#...#", "#####"}, 7},
        // A wall cuts the way: none.
        {{"#####", "#.#.#", "#####", "#...#", "#####"}, 0},
        // Only the shortest way counts where a grid has loops.
        {{"#####", "#...#", "#.#.#", "#...#", "#####"}, 7},
        // Nothing carved yet.
        {{"#####", "#####", "#####"}, 0},
    };
    for (const auto& c : cases) {
        const CellGrid grid = GridOf(c.rows);
        EXPECT_EQ(WayThroughLength(grid, grid.boundX, grid.boundY), c.expected) << c.rows[1];
    }
}

TEST(WayThrough, NoneWhenTheGridHasOtherBounds) {
    const CellGrid grid = GridOf({"#####", "#...#", "#####"});
    EXPECT_EQ(WayThroughLength(grid, 7, 3), 0);
    EXPECT_EQ(WayThroughLength(grid, 5, 5), 0);
    EXPECT_EQ(WayThroughLength(CellGrid{}, 0, 0), 0);
}

TEST(WayThrough, GeneratedMazesAlwaysHaveOne) {
    for (auto [x, y] : {std::pair{3, 3}, {41, 29}, {201, 5}, {5, 301}}) {
        MazeX = x;
        MazeY = y;
        SetUpGrid();
        GENERATE();
        const int32_t length = WayThroughLength(MazeGrid, MazeX, MazeY);
        // From the entrance to the exit at least the Manhattan distance, and odd: rooms and
        // passages alternate between the two border cells.
        EXPECT_GE(length, (x - 3) + (y - 1) + 1) << x << " x " << y;
        EXPECT_EQ(length % 2, 1) << x << " x " << y;
    }
}
