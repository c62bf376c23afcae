#include "maze/generate.h"

#include <algorithm>
#include <iterator>

#include "app/procedure_trace.h"
#include "maze/maze_state.h"
#include "maze/random.h"

int64_t LastProbeCount = 0;

namespace {
constexpr int32_t True = -1;
constexpr int32_t False = 0;

// The four orders in which a walk tries the directions; row k is chosen with chance 1/4.
constexpr Step DirectionOrders[4][4] = {
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}},  // left, right, up, down
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}},  // down, up, right, left
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},  // up, down, left, right
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}},  // right, left, down, up
};

// A room coordinate 2, 4, ..., size - 1 from one draw: 2 * floor(r * (size - 1) / 2) + 2.
// The value is never negative, so truncation is the floor.
inline int32_t ProbeCoordinate(int32_t size) {
    return 2 * static_cast<int32_t>(NextRandom() * double(size - 1) / 2.0) + 2;
}

// Walks from the open room (x, y) until no neighbour room is free; returns the steps made.
int64_t Walk(int32_t x, int32_t y) {
    int64_t steps = 0;
    for (;;) {
        RANDOMDIRECTIONS();
        bool moved = false;
        for (const Step& d : Directions) {
            const int32_t nx = x + 2 * d.dx;
            const int32_t ny = y + 2 * d.dy;
            if (ISFREE(nx, ny)) {
                MazeGrid(nx, ny) = 1;
                MazeGrid(x + d.dx, y + d.dy) = 1;
                x = nx;
                y = ny;
                ++steps;
                moved = true;
                break;
            }
        }
        if (!moved) return steps;
    }
}
}  // namespace

void RANDOMDIRECTIONS() {
    ENTER_PROCEDURE("RANDOMDIRECTIONS");
    Directions = {};
    const int k = static_cast<int>(4.0 * NextRandom());
    std::copy(std::begin(DirectionOrders[k]), std::end(DirectionOrders[k]), Directions.begin());
}

int32_t ISFREE(int32_t x, int32_t y) {
    if (x < MazeX && x > 1 && y < MazeY && y > 1) return MazeGrid(x, y) == 0 ? True : False;
    return False;
}

void GenerateWithSeed(float seed) {
    ENTER_PROCEDURE("GENERATE");
    MazeX = std::max(3, MazeX);
    MazeY = std::max(3, MazeY);
    // Outside the invariant (sizes raised above, or a grid of other bounds) carving would run off
    // the grid; a matching grid keeps every access in bounds.
    if (MazeGrid.boundX != MazeX || MazeGrid.boundY != MazeY) RecreateGrid();
    SeedRandom(seed);
    std::fill(MazeGrid.cells.begin(), MazeGrid.cells.end(), 0);

    const double rooms = double(MazeX - 1) * double(MazeY - 1) / 4.0;
    int64_t steps = 0;
    int64_t probes = 0;
    do {
        ++probes;
        const int32_t x = ProbeCoordinate(MazeX);
        const int32_t y = ProbeCoordinate(MazeY);
        if (steps == 0) MazeGrid(x, y) = 1;
        if (MazeGrid(x, y) != 0) steps += Walk(x, y);
    } while (rooms > double(steps + 1));
    LastProbeCount = probes;
}

void GENERATE() {
    GenerateWithSeed(SecondsSinceMidnight());
}
