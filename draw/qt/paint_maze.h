// Writing the maze's pixels straight into a picture: a pure computation on plain values.
#pragma once

#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "draw/cell_look.h"
#include "draw/qt/pixels.h"
#include "maze/maze_state.h"

struct MazeColors {
    QRgb background;  // margins and the rest of the picture
    QRgb wall;        // cells holding 0
    QRgb open;        // cells holding anything else
    QRgb start;       // the entrance (2, 1)
    QRgb stop;        // the exit (mazeX - 1, mazeY)
};

// What a maze looks like when drawn: the look of each cell (j, i) drawn, j = 1..columns and
// i = 1..rows, row by row, and the cell's side in pixels. Taken from the grid once, so that the
// picture can be painted later, and in parts, as the grid was when it was taken.
struct MazeLooks {
    std::vector<CellLook> cells;
    int32_t columns = 0;
    int32_t rows = 0;
    int64_t cellSize = 0;

    CellLook at(int32_t j, int32_t i) const {
        return cells[size_t(i - 1) * size_t(columns) + size_t(j - 1)];
    }
};

// Fills maze with the looks of the cells DRAWMAZE paints: columns 1..mazeX and rows 1..mazeY,
// those the grid holds. The memory maze holds is reused.
void TakeLooks(MazeLooks& maze, const CellGrid& grid, int32_t mazeX, int32_t mazeY,
               int32_t wallSize);

// Paints into view the picture's pixels from origin on: the same pixels as clearing to the
// background and filling one box per cell (x from cellSize * j to cellSize * (j + 1) - 1,
// likewise y), then the entrance and the exit. Each pixel is written once.
void PaintMaze(const PixelView& view, QPoint origin, const MazeLooks& maze,
               const MazeColors& colors);
