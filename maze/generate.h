// Carving a random perfect maze into MazeGrid by random walks that never backtrack.
//
// RANDOMDIRECTIONS and ISFREE are written here once, over whichever random source, step table
// and cells they are given, so that the carver runs them inline on its own working copies; the
// forms without arguments use the process-wide values.
#pragma once

#include <array>
#include <cstdint>

#include "maze/maze_state.h"

// Re-seeds from the time of day (SeedClock) and carves a new maze of MazeX x MazeY. Sizes that
// are even or below 3 are first made odd and at least 3 (the fit's rule), and the grid re-created
// if its bounds do not match.
void GENERATE();

// GENERATE with a given seed instead of the clock, so a maze can be reproduced.
void GenerateWithSeed(float seed);

// The four orders in which a walk tries the directions; order k is drawn with chance 1/4.
inline constexpr std::array<Step, 4> DirectionOrders[4] = {
    {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}},  // left, right, up, down
    {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}},  // down, up, right, left
    {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}},  // up, down, left, right
    {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}},  // right, left, down, up
};

// Refills directions with one of the four orders, drawn from random (one draw), and returns
// which order it is.
template <typename Source>
inline int RANDOMDIRECTIONS(Source& random, std::array<Step, 4>& directions) {
    const int k = random.fourTimesReal();  // int(4 * r) with r < 1, so k is 0..3
    directions = DirectionOrders[k];
    return k;
}

// A step table kept as the number of the order it holds: a refill then writes one number, not
// four steps, and the steps are that row of DirectionOrders.
struct StepOrder {
    int order = 0;
    const std::array<Step, 4>& steps() const { return DirectionOrders[order]; }
};

// The same refill for a table kept so.
template <typename Source>
inline int RANDOMDIRECTIONS(Source& random, StepOrder& directions) {
    directions.order = random.fourTimesReal();
    return directions.order;
}

// Refills the process-wide Directions from the process-wide random source.
void RANDOMDIRECTIONS();

// True (-1) when (x, y) lies inside the border of a maze of cells.mazeX x cells.mazeY and
// cells(x, y) is still 0; false (0) otherwise. The bounds are tested first, in this order, and
// cells are read only when all four hold. Cells kept with a ring around the rooms that never
// reads 0 (BorderRing) answer the bounds themselves for every position a walk asks about: the
// room two cells beyond a room is either a room or in the ring. For them only the cell is read.
template <typename Cells>
inline int32_t ISFREE(int32_t x, int32_t y, const Cells& cells) {
    if constexpr (Cells::BorderRing) {
        return cells(x, y) == 0 ? -1 : 0;
    } else {
        if (x < cells.mazeX && x > 1 && y < cells.mazeY && y > 1) return cells(x, y) == 0 ? -1 : 0;
        return 0;
    }
}

// ISFREE on MazeGrid within MazeX x MazeY.
int32_t ISFREE(int32_t x, int32_t y);
