// What COPYMAZE's two editions share: whether a copy can be made, and which cells the copy must
// paint itself because the surface's picture does not hold them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "maze/maze_state.h"

// The maze a copy is made of: its cells, its size in cells, the pixels per cell and the colour
// of each cell look (in CellLook order).
struct CopiedMaze {
    const CellGrid& grid;
    int32_t mazeX = 0;
    int32_t mazeY = 0;
    int32_t wallSize = 0;
    std::array<int32_t, 4> colorOfLook{};
};

// One cell's box in the copy's bitmap, from (x1, y1) to (x2, y2), and its colour.
struct CellBox {
    int32_t x1, y1, x2, y2;
    int32_t color;
};

// Whether the copy's bitmap can be made: its far corner, one cell beyond the cells, is a pixel
// coordinate, and its 4 bytes per pixel take no more than maxBytes.
bool CopyFits(int32_t wallSize, int32_t mazeX, int32_t mazeY, int64_t maxBytes);

// Calls paint for each cell of the maze (within the grid's bounds) that reaches beyond a surface
// picture of surfaceWidth x surfaceHeight, where cell (j, i) lies one cell in from the corner.
void ForEachCellBeyondSurface(const CopiedMaze& maze, int surfaceWidth, int surfaceHeight,
                              const std::function<void(const CellBox&)>& paint);
