#include "maze/maze_state.h"

int32_t MazeX = 0;
int32_t MazeY = 0;
int32_t WallSize = 0;
int32_t LockSize = 0;
CellGrid MazeGrid;
std::array<Step, 4> Directions{};

void RecreateGrid() {
    // The cells' memory is kept for the next size: a border drag re-creates the grid at every
    // step, and fresh memory would cost page faults each time.
    ResizeKeepingMemory(MazeGrid.cells,
                        static_cast<size_t>(MazeX + 1) * static_cast<size_t>(MazeY + 1));
    MazeGrid.boundX = MazeX;
    MazeGrid.boundY = MazeY;
}

void SetUpGrid() {
    RecreateGrid();
    Directions = {};
}
