// The maze grid and its size values, process-wide from start-up to exit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Cells: 0 = wall, 1 = open. Subscripts are column x first, row y second, each from 0 to its
// bound inclusive. Rows are stored one after another so that a row of cells is contiguous.
struct CellGrid {
    int32_t boundX = 0;
    int32_t boundY = 0;
    std::vector<int32_t> cells;

    int32_t& operator()(int32_t x, int32_t y) { return cells[index(x, y)]; }
    int32_t operator()(int32_t x, int32_t y) const { return cells[index(x, y)]; }
    size_t index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(boundX + 1) + static_cast<size_t>(x);
    }
    // Pointer to cell (0, y); cells (0..boundX, y) follow it.
    const int32_t* row(int32_t y) const { return cells.data() + index(0, y); }
};

struct Step {
    int32_t dx = 0;
    int32_t dy = 0;
};

extern int32_t MazeX;     // grid columns in use, border included; odd and >= 3 after a fit
extern int32_t MazeY;     // grid rows in use, border included
extern int32_t WallSize;  // cell edge in pixels, 5..40 in use
extern int32_t LockSize;  // 0 = unlocked, anything else = locked
extern CellGrid MazeGrid;
extern std::array<Step, 4> Directions;

// Set-up at window initialisation: a fresh all-wall grid of MazeX x MazeY and a zeroed Directions.
void SetUpGrid();
// Discards the grid and creates it anew for MazeX x MazeY, all cells 0.
void RecreateGrid();
