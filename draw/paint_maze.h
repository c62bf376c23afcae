// Writing the maze's pixels straight into a picture, row by row: a pure computation on plain
// values, the painter of every edition's DRAWMAZE.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/cell_look.h"
#include "draw/pixel_view.h"
#include "maze/maze_state.h"

// The pixel words the maze is painted in.
struct MazeColors {
    uint32_t background;  // margins and the rest of the picture
    uint32_t wall;        // cells holding 0
    uint32_t open;        // cells holding anything else
    uint32_t start;       // the entrance (2, 1)
    uint32_t stop;        // the exit (mazeX - 1, mazeY)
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

// Looks for the next maze to draw, their memory reused: a surface may still hold the looks of
// the maze drawn before, so that a drag does not allocate them at every step, and looks that
// nothing holds any more are the ones handed out.
std::shared_ptr<MazeLooks> FreeLooks();

// Fills maze with the looks of the cells DRAWMAZE paints: columns 1..mazeX and rows 1..mazeY,
// those the grid holds. The memory maze holds is reused.
void TakeLooks(MazeLooks& maze, const CellGrid& grid, int32_t mazeX, int32_t mazeY,
               int32_t wallSize);

// Paints into view the picture's pixels from (originX, originY) on: the same pixels as clearing
// to the background and filling one box per cell (x from cellSize * j to cellSize * (j + 1) - 1,
// likewise y), then the entrance and the exit. Each pixel is written once, streamed unless
// writes says otherwise.
void PaintMaze(const PixelView& view, int64_t originX, int64_t originY, const MazeLooks& maze,
               const MazeColors& colors, RowWrites writes = RowWrites::Streamed);
