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

// Memory held beyond this many times what is needed, and beyond MemoryKeptAnyway bytes, is given
// back: a border drag changes a size by a few cells a step and keeps its memory, while a window
// shrunk from a large screen to a small one does not go on holding the large one's memory.
inline constexpr size_t MemoryReleaseFactor = 4;
inline constexpr size_t MemoryKeptAnyway = size_t(1) << 20;

inline bool HoldsFarMore(size_t heldBytes, size_t neededBytes) {
    return heldBytes > MemoryKeptAnyway && heldBytes / MemoryReleaseFactor > neededBytes;
}

// Gives cells count elements, all 0, reusing their memory unless it holds far more.
template <typename T>
void ResizeKeepingMemory(std::vector<T>& cells, size_t count) {
    if (HoldsFarMore(cells.capacity() * sizeof(T), count * sizeof(T))) std::vector<T>().swap(cells);
    cells.assign(count, T(0));
}

// Set-up at window initialisation: a fresh all-wall grid of MazeX x MazeY and a zeroed Directions.
void SetUpGrid();
// Discards the grid and creates it anew for MazeX x MazeY, all cells 0.
void RecreateGrid();
