// The way from the entrance to the exit of the maze in the grid.
#pragma once

#include <cstdint>

#include "maze/maze_state.h"

// The cells on the way from the entrance (2, 1) to the exit (mazeX - 1, mazeY), both included,
// through open cells; 0 when there is none (no maze made yet, or a grid of other bounds).
int32_t WayThroughLength(const CellGrid& grid, int32_t mazeX, int32_t mazeY);
