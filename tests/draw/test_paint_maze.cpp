// The maze's row painter that both editions' DRAWMAZE call: the pixels of a clear and one box
// per cell, in any part of the picture, and nothing written outside the view.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/cell_look.h"
#include "draw/paint_maze.h"
#include "draw/pixel_view.h"
#include "maze/generate.h"
#include "maze/maze_state.h"

namespace {
constexpr MazeColors Colors{0xFF101010, 0xFF0000FF, 0xFFFFFF00, 0xFF00FF00, 0xFFFF0000};
constexpr uint32_t Untouched = 0xDEADBEEF;

// The picture written plainly: the background, then every cell's box in drawing order but the
// markers, then the entrance and the exit, each box cut to the picture.
std::vector<uint32_t> BoxesPerCell(int width, int height, int32_t cell) {
    std::vector<uint32_t> picture(size_t(width) * size_t(height), Colors.background);
    const auto box = [&](int64_t j, int64_t i, uint32_t word) {
        for (int64_t y = cell * i; y < cell * (i + 1) && y < height; ++y)
            for (int64_t x = cell * j; x < cell * (j + 1) && x < width; ++x)
                picture[size_t(y) * size_t(width) + size_t(x)] = word;
    };
    for (int32_t i = 1; i <= MazeY; ++i)
        for (int32_t j = 1; j <= MazeX; ++j)
            if (!IsEntrance(j, i) && !IsExit(MazeX, MazeY, j, i))
                box(j, i, MazeGrid(j, i) == 0 ? Colors.wall : Colors.open);
    box(2, 1, Colors.start);
    box(MazeX - 1, MazeY, Colors.stop);
    return picture;
}

struct PaintCase {
    int32_t cell, mazeX, mazeY;
    int width, height;            // the whole picture
    int left, top, partW, partH;  // the part painted
};

class PaintMazeTest : public testing::TestWithParam<PaintCase> {};

TEST_P(PaintMazeTest, GivesTheBoxesPerCellInAnyPartAndWritesNothingElse) {
    const PaintCase c = GetParam();
    MazeX = c.mazeX;
    MazeY = c.mazeY;
    SetUpGrid();
    GenerateWithSeed(float(c.cell) * 7.25f);
    const std::vector<uint32_t> whole = BoxesPerCell(c.width, c.height, c.cell);
    MazeLooks looks;
    TakeLooks(looks, MazeGrid, MazeX, MazeY, c.cell);
    for (const RowWrites writes : {RowWrites::Streamed, RowWrites::Cached}) {
        SCOPED_TRACE(writes == RowWrites::Streamed ? "streamed" : "cached");
        // Rows longer than the part, as in a picture memory kept with headroom.
        const int stride = c.partW + 7;
        std::vector<uint32_t> memory(size_t(stride) * size_t(c.partH + 1), Untouched);
        const PixelView view{memory.data(), stride, c.partW, c.partH};
        PaintMaze(view, c.left, c.top, looks, Colors, writes);
        for (int y = 0; y <= c.partH; ++y)
            for (int x = 0; x < stride; ++x) {
                const bool inside = x < c.partW && y < c.partH;
                const uint32_t expected =
                    inside ? whole[size_t(c.top + y) * size_t(c.width) + size_t(c.left + x)]
                           : Untouched;
                ASSERT_EQ(memory[size_t(y) * stride + x], expected) << "pixel " << x << ", " << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PaintMazeTest,
    testing::Values(PaintCase{5, 15, 11, 90, 70, 0, 0, 90, 70},      // whole, margins right
                    PaintCase{5, 15, 11, 90, 70, 7, 3, 41, 29},      // inside, cut cells
                    PaintCase{10, 9, 7, 60, 50, 0, 0, 60, 50},       // maze beyond the picture
                    PaintCase{7, 11, 9, 100, 90, 80, 60, 20, 30},    // margins only
                    PaintCase{10, 9, 7, 60, 50, 0, 0, 8, 40},        // left of the maze only
                    PaintCase{1, 21, 13, 30, 20, 0, 0, 30, 20},      // one-pixel cells
                    PaintCase{40, 3, 3, 200, 170, 35, 38, 90, 100},  // the smallest maze
                    PaintCase{6, 13, 9, 100, 70, 13, 5, 1, 1},       // a single pixel
                    PaintCase{4, 25, 9, 100, 40, 2, 1, 93, 30},      // cut cells, sizes 4, 8, 9
                    PaintCase{8, 13, 9, 110, 80, 3, 0, 101, 70},     // and 3, where the cells
                    PaintCase{9, 11, 7, 110, 70, 4, 2, 100, 60},     // whole in the row are
                    PaintCase{3, 31, 11, 100, 40, 1, 1, 91, 35},     // filled apart
                    PaintCase{0, 15, 11, 30, 20, 2, 3, 20, 10}));    // empty boxes
}  // namespace
