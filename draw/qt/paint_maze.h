// Writing the maze's pixels straight into a picture: a pure computation on plain values.
#pragma once

#include <QRgb>
#include <cstdint>

#include "draw/qt/pixels.h"
#include "maze/maze_state.h"

struct MazeColors {
    QRgb background;  // margins and the rest of the picture
    QRgb wall;        // cells holding 0
    QRgb open;        // cells holding anything else
    QRgb start;       // the entrance (2, 1)
    QRgb stop;        // the exit (mazeX - 1, mazeY)
};

// The same pixels as clearing to the background and filling one box per cell (x from
// wallSize * j to wallSize * (j + 1) - 1, likewise y), then the entrance and the exit: each pixel
// is written once, cut to the picture. Cells outside the grid's bounds are not read.
void PaintMaze(const PixelView& view, const CellGrid& grid, int32_t mazeX, int32_t mazeY,
               int32_t wallSize, const MazeColors& colors);
