/*
 * Rejects copy sizes beyond the limits, and hands the caller's paint the cells that the surface's
 * picture cuts off, even partly.
 */
#include "output/copy_cells.h"

#include <limits>

#include "draw/cell_look.h"

namespace {

bool FitsInt(int64_t value) {
    return value >= 1 && value <= std::numeric_limits<int>::max();
}

}  // namespace

bool CopyFits(int32_t wallSize, int32_t mazeX, int32_t mazeY, int64_t maxBytes) {
    const int64_t width = int64_t(wallSize) * mazeX;
    const int64_t height = int64_t(wallSize) * mazeY;
    if (!FitsInt(width + wallSize) || !FitsInt(height + wallSize)) return false;
    return 4 * width * height <= maxBytes;
}

void ForEachCellBeyondSurface(const CopiedMaze& maze, int surfaceWidth, int surfaceHeight,
                              const std::function<void(const CellBox&)>& paint) {
    const int32_t size = maze.wallSize;
    for (int32_t i = 1; i <= maze.mazeY && i <= maze.grid.boundY; ++i) {
        // With size 10 and height 95, row 8 ends at 90 and fits; row 9 ends at 100, so all its
        // cells are painted.
        const bool rowCut = size * (i + 1) > surfaceHeight;
        for (int32_t j = 1; j <= maze.mazeX && j <= maze.grid.boundX; ++j) {
            if (!rowCut && size * (j + 1) <= surfaceWidth) continue;
            const CellLook look = LookOfCell(maze.grid, maze.mazeX, maze.mazeY, j, i);
            const int32_t color = maze.colorOfLook[static_cast<int>(look)];
            // One cell back from the surface position, as the copy has no margin: cell (1, 1)
            // starts at (0, 0).
            paint({size * (j - 1), size * (i - 1), size * j, size * i, color});
        }
    }
}
