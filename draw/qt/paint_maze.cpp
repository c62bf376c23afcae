#include "draw/qt/paint_maze.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Copies a pixel row to a row that will not be read again soon. Streaming stores skip reading
// the target into the cache first, which is most of the cost of a plain copy of a large picture.
void CopyRowOut(uint32_t* to, const uint32_t* from, int64_t count) {
#if defined(__SSE2__)
    int64_t k = 0;
    for (; k < count && reinterpret_cast<uintptr_t>(to + k) % 16 != 0; ++k)
        to[k] = from[k];
    for (; k + 4 <= count; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + k), four);
    }
    for (; k < count; ++k)
        to[k] = from[k];
#else
    std::memcpy(to, from, size_t(count) * 4);
#endif
}

// Makes the streamed rows visible in order with every later store.
void FinishRows() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

struct Layout {
    int64_t cell;     // pixels a cell's side
    int32_t columns;  // cells 1..columns drawn in a row
    int32_t rows;     // cell rows 1..rows drawn
    int32_t mazeX, mazeY;
};

// Paints cell j of the pixel row out (of width pixels) in rgb, cut at the right edge.
void PaintCell(uint32_t* out, int64_t width, int64_t cell, int64_t j, QRgb rgb) {
    const int64_t first = cell * j;
    if (first < width) std::fill(out + first, out + std::min(first + cell, width), rgb);
}

// Writes the first pixel row of cell row i: left margin, cells, right remainder, then the
// markers over their cells (the exit last, as it is painted after the entrance).
void ComposeRow(uint32_t* out, int64_t width, const Layout& layout, const CellGrid& grid, int32_t i,
                const MazeColors& c) {
    // Cells wholly inside the row take the tight loop; the last one may be cut.
    const int64_t whole = std::min<int64_t>(layout.columns, width / layout.cell - 1);
    const int32_t* cells = grid.row(i);
    const QRgb colorOf[2] = {c.wall, c.open};
    std::fill(out, out + std::min(layout.cell, width), c.background);
    for (int64_t j = 1; j <= whole; ++j) {
        const QRgb rgb = colorOf[cells[j] != 0];
        std::fill_n(out + layout.cell * j, layout.cell, rgb);
    }
    for (int64_t j = std::max<int64_t>(whole + 1, 1);
         j <= layout.columns && layout.cell * j < width; ++j)
        PaintCell(out, width, layout.cell, j, colorOf[cells[j] != 0]);
    const int64_t mazeEnd = std::min(layout.cell * (int64_t(layout.columns) + 1), width);
    std::fill(out + std::max(mazeEnd, std::min(layout.cell, width)), out + width, c.background);
    if (i == 1 && layout.columns >= 2) PaintCell(out, width, layout.cell, 2, c.start);
    if (i == layout.mazeY && layout.mazeX - 1 >= 1 && layout.mazeX - 1 <= layout.columns)
        PaintCell(out, width, layout.cell, layout.mazeX - 1, c.stop);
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
    const Layout layout{wallSize, std::min(mazeX, grid.boundX), std::min(mazeY, grid.boundY), mazeX,
                        mazeY};
    FillPixels(view, 0, 0, width, std::min(layout.cell, height), colors.background);  // top margin
    int64_t y = std::min(layout.cell, height);
    for (int32_t i = 1; i <= layout.rows && y < height; ++i) {
        const int64_t end = std::min(layout.cell * (i + 1), height);
        ComposeRow(view.row(y), width, layout, grid, i, colors);
        for (int64_t copy = y + 1; copy < end; ++copy)
            CopyRowOut(view.row(copy), view.row(y), width);
        y = end;
    }
    FinishRows();
    FillPixels(view, 0, y, width, height, colors.background);  // bottom remainder
}
