#include "maze/maze_state.h"

int32_t MazeX = 0;
int32_t MazeY = 0;
int32_t WallSize = 0;
int32_t LockSize = 0;
CellGrid MazeGrid;
std::array<Step, 4> Directions{};

void RecreateGrid() {
    CellGrid fresh;
    fresh.boundX = MazeX;
    fresh.boundY = MazeY;
    fresh.cells.assign(static_cast<size_t>(MazeX + 1) * static_cast<size_t>(MazeY + 1), 0);
    MazeGrid = std::move(fresh);
}

void SetUpGrid() {
    RecreateGrid();
    Directions = {};
}
