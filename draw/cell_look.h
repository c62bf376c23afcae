// Which colour a maze cell is drawn in: the one rule the screen and the clipboard copy share.
#pragma once

#include <cstdint>

#include "maze/maze_state.h"

enum class CellLook : uint8_t { Wall, Open, Entrance, Exit };

// The look of a cell without a marker: 0 wall, anything else open.
inline CellLook LookOfValue(int32_t value) {
    return value == 0 ? CellLook::Wall : CellLook::Open;
}

// The cells a marker covers: the entrance (2, 1) and the exit (mazeX - 1, mazeY).
inline bool IsEntrance(int32_t j, int32_t i) {
    return j == 2 && i == 1;
}
inline bool IsExit(int32_t mazeX, int32_t mazeY, int32_t j, int32_t i) {
    return j == mazeX - 1 && i == mazeY;
}

// The look of cell (j, i) of a maze of mazeX x mazeY. The exit wins over the entrance, being
// painted after it; both win over the cell's value.
inline CellLook LookOfCell(const CellGrid& grid, int32_t mazeX, int32_t mazeY, int32_t j,
                           int32_t i) {
    if (IsExit(mazeX, mazeY, j, i)) return CellLook::Exit;
    if (IsEntrance(j, i)) return CellLook::Entrance;
    return LookOfValue(grid(j, i));
}
