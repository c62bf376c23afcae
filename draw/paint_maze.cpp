#include "draw/paint_maze.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// The colour of each CellLook, in its order.
struct LookColors {
    uint32_t of[4];
    uint32_t operator[](CellLook look) const { return of[static_cast<int>(look)]; }
};

// Fills count pixels from out with word: four at a time, the last four overlapping the rest.
// A cell is a short span of unknown length, which a plain loop fills one pixel at a time.
void FillSpan(uint32_t* out, int64_t count, uint32_t word) {
#if defined(__SSE2__)
    if (count >= 4) {
        const __m128i four = _mm_set1_epi32(int(word));
        for (int64_t k = 0; k + 4 < count; k += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4), four);
        return;
    }
#endif
    std::fill(out, out + count, word);
}

// count whole cells of cell pixels each from out, one look each. Cells of 4 to 8 pixels, the
// common sizes, take two stores of four pixels each, the second ending with the cell.
void FillCells(uint32_t* out, const CellLook* looks, int64_t count, int64_t cell,
               const LookColors& look) {
#if defined(__SSE2__)
    if (cell >= 4 && cell <= 8) {
        const __m128i words[4] = {_mm_set1_epi32(int(look.of[0])), _mm_set1_epi32(int(look.of[1])),
                                  _mm_set1_epi32(int(look.of[2])), _mm_set1_epi32(int(look.of[3]))};
        for (int64_t k = 0; k < count; ++k, out += cell) {
            const __m128i four = words[static_cast<int>(looks[k])];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + cell - 4), four);
        }
        return;
    }
#endif
    for (int64_t k = 0; k < count; ++k, out += cell)
        FillSpan(out, cell, look[looks[k]]);
}

// Pixel row line of cell row i (0 or beyond the maze: background only), for the picture's
// columns left to left + width - 1: one span of one colour per cell, the margins background.
void ComposeRow(uint32_t* line, int64_t width, int64_t left, const MazeLooks& maze, int32_t i,
                const LookColors& look, uint32_t background) {
    const int64_t cell = maze.cellSize, right = left + width;
    if (i < 1 || i > maze.rows || maze.columns < 1) {
        FillSpan(line, width, background);
        return;
    }
    // Cells 1..columns cover pixels cell to cell * (columns + 1) - 1; cut to left..right - 1.
    const int64_t mazeLeft = std::clamp(cell, left, right);
    const int64_t mazeRight = std::clamp(cell * (int64_t(maze.columns) + 1), mazeLeft, right);
    FillSpan(line, mazeLeft - left, background);
    FillSpan(line + (mazeRight - left), right - mazeRight, background);
    if (mazeLeft == mazeRight) return;  // the part holds no cell of the maze
    const CellLook* looks = &maze.cells[size_t(i - 1) * size_t(maze.columns)];
    const auto cutCell = [&](int64_t j) {  // cell j, cut to mazeLeft..mazeRight - 1
        const int64_t from = std::max(mazeLeft, j * cell), to = std::min(mazeRight, (j + 1) * cell);
        FillSpan(line + (from - left), to - from, look[looks[j - 1]]);
    };
    int64_t j = mazeLeft / cell;  // the cell holding pixel mazeLeft; at least 1
    if (j * cell < mazeLeft) cutCell(j++);
    const int64_t wholeEnd = mazeRight / cell;  // the cells before it end by mazeRight
    if (j < wholeEnd) {
        FillCells(line + (j * cell - left), looks + (j - 1), wholeEnd - j, cell, look);
        j = wholeEnd;
    }
    for (; j * cell < mazeRight; ++j)
        cutCell(j);
}
}  // namespace

std::shared_ptr<MazeLooks> FreeLooks() {
    static std::shared_ptr<MazeLooks> buffers[2];
    for (auto& looks : buffers) {
        if (!looks) looks = std::make_shared<MazeLooks>();
        if (looks.use_count() == 1) return looks;
    }
    return std::make_shared<MazeLooks>();
}

void TakeLooks(MazeLooks& maze, const CellGrid& grid, int32_t mazeX, int32_t mazeY,
               int32_t wallSize) {
    maze.columns = std::max(0, std::min(mazeX, grid.boundX));
    maze.rows = std::max(0, std::min(mazeY, grid.boundY));
    maze.cellSize = wallSize;
    ResizeKeepingMemory(maze.cells, size_t(maze.columns) * size_t(maze.rows));
    // Every cell by its value, a loop the compiler can widen; then the marker cells by the whole
    // rule.
    for (int32_t i = 1; i <= maze.rows; ++i) {
        const int32_t* values = grid.row(i);
        CellLook* out = &maze.cells[size_t(i - 1) * size_t(maze.columns)];
        for (int32_t j = 1; j <= maze.columns; ++j)
            out[j - 1] = LookOfValue(values[j]);
    }
    const auto mark = [&](int32_t j, int32_t i) {
        if (j >= 1 && j <= maze.columns && i >= 1 && i <= maze.rows)
            maze.cells[size_t(i - 1) * size_t(maze.columns) + size_t(j - 1)] =
                LookOfCell(grid, mazeX, mazeY, j, i);
    };
    mark(2, 1);
    mark(mazeX - 1, mazeY);
}

void PaintMaze(const PixelView& view, int64_t originX, int64_t originY, const MazeLooks& maze,
               const MazeColors& colors, RowWrites writes) {
    if (view.bits == nullptr || view.width <= 0) return;
    const LookColors look{{colors.wall, colors.open, colors.start, colors.stop}};
    const int64_t cell = maze.cellSize, top = originY;
    std::vector<uint32_t> line(size_t(view.width));
    if (cell <= 0) {  // every box is empty
        FillSpan(line.data(), view.width, colors.background);
        CopyRows(view, line.data(), writes);
        return;
    }
    // Each cell row is composed once and streamed into every pixel row it covers.
    for (int64_t y = 0; y < view.height;) {
        const int64_t i = (top + y) / cell;
        const int64_t end = std::min<int64_t>(view.height, (i + 1) * cell - top);
        ComposeRow(line.data(), view.width, originX, maze,
                   int32_t(std::min<int64_t>(i, maze.rows + 1)), look, colors.background);
        CopyRows(SubView(view, 0, y, view.width, end - y), line.data(), writes);
        y = end;
    }
}
