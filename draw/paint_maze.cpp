#include "draw/paint_maze.h"

#include <algorithm>
#include <cstring>

namespace {
struct Layout {
    int64_t cell;     // pixels a cell's side
    int32_t columns;  // cells 1..columns drawn in a row
    int32_t rows;     // cell rows 1..rows drawn
    int32_t mazeX, mazeY;
};

QRgb CellColor(const Layout& l, const int32_t* cells, int32_t j, int32_t i, const MazeColors& c) {
    if (j == l.mazeX - 1 && i == l.mazeY) return c.stop;  // painted last, so it wins
    if (j == 2 && i == 1) return c.start;
    return cells[j] == 0 ? c.wall : c.open;
}

// Writes the first pixel row of cell row i: left margin, cells, right remainder.
void ComposeRow(uint32_t* out, int width, const Layout& l, const CellGrid& grid, int32_t i,
                const MazeColors& c) {
    const int64_t marginEnd = std::min<int64_t>(l.cell, width);
    std::fill(out, out + marginEnd, c.background);
    const int32_t* cells = grid.row(i);
    int64_t x = marginEnd;
    for (int32_t j = 1; j <= l.columns && x < width; ++j) {
        const int64_t end = std::min<int64_t>(l.cell * (j + 1), width);
        std::fill(out + x, out + end, CellColor(l, cells, j, i, c));
        x = end;
    }
    std::fill(out + x, out + width, c.background);
}
}  // namespace

void PaintMaze(const PixelView& view, const CellGrid& grid, int32_t mazeX, int32_t mazeY,
               int32_t wallSize, const MazeColors& colors) {
    if (view.bits == nullptr) return;
    const int64_t width = view.width, height = view.height;
    if (wallSize <= 0) {  // every box is empty
        FillPixels(view, 0, 0, width, height, colors.background);
        return;
    }
    const Layout l{wallSize, std::min(mazeX, grid.boundX), std::min(mazeY, grid.boundY), mazeX,
                   mazeY};
    FillPixels(view, 0, 0, width, std::min(l.cell, height), colors.background);  // top margin
    int64_t y = std::min(l.cell, height);
    for (int32_t i = 1; i <= l.rows && y < height; ++i) {
        const int64_t end = std::min(l.cell * (i + 1), height);
        ComposeRow(view.row(y), view.width, l, grid, i, colors);
        for (int64_t copy = y + 1; copy < end; ++copy)
            std::memcpy(view.row(copy), view.row(y), size_t(width) * 4);
        y = end;
    }
    FillPixels(view, 0, y, width, height, colors.background);  // bottom remainder
}
