#include "maze/generate.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/procedure_trace.h"
#include "maze/maze_state.h"
#include "maze/random.h"

int64_t LastProbeCount = 0;

namespace {
constexpr int32_t True = -1;
constexpr int32_t False = 0;

constexpr int None = 4;

// The four unit steps, by index: left, right, up, down.
constexpr Step UnitSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The four orders in which a walk tries the directions, as indices into UnitSteps; order k is
// chosen with chance 1/4.
constexpr int DirectionOrders[4][4] = {
    {0, 1, 2, 3},  // left, right, up, down
    {3, 2, 1, 0},  // down, up, right, left
    {2, 3, 0, 1},  // up, down, left, right
    {1, 0, 3, 2},  // right, left, down, up
};

// FirstFree[k][mask]: the first direction of order k whose bit is set in mask, or None. Trying
// the candidates in order and taking the first free one is the same as looking all four up
// and choosing from this table, which spares the walk a branch on each random answer.
constexpr auto FirstFree = [] {
    std::array<std::array<uint8_t, 16>, 4> table{};
    for (int k = 0; k < 4; ++k)
        for (int mask = 0; mask < 16; ++mask) {
            table[k][mask] = None;
            for (int i = 3; i >= 0; --i)
                if (mask & (1 << DirectionOrders[k][i]))
                    table[k][mask] = uint8_t(DirectionOrders[k][i]);
        }
    return table;
}();

inline int OrderOf(double r) {
    return static_cast<int>(4.0 * r);
}

// A room coordinate 2, 4, ..., size - 1 from a draw r: 2 * floor(r * (size - 1) / 2) + 2.
// The value is never negative, so truncation is the floor.
inline int32_t RoomCoordinate(double r, int32_t size) {
    return 2 * static_cast<int32_t>(r * double(size - 1) / 2.0) + 2;
}

// One generation's working state, held in locals so that the hot loop keeps it in registers:
// the grid's address and sizes, and a copy of the random source that is written back at the end.
struct Carver {
    int32_t* cells;
    size_t stride;
    int32_t sizeX;
    int32_t sizeY;
    RandomSource rng;
    int lastOrder = -1;
    int64_t steps = 0;

    int32_t& at(int32_t x, int32_t y) const { return cells[size_t(y) * stride + size_t(x)]; }
    // Bit i set when ISFREE holds for the room two cells away in direction i of UnitSteps.
    // (x, y) is a room, so of ISFREE's four bounds only the one in the direction of the step can
    // fail; the other three hold already. Each cell read stays inside the grid's memory, and a
    // read whose bound fails is masked off.
    int freeMask(int32_t x, int32_t y) const {
        const int32_t* room = &at(x, y);
        const ptrdiff_t row = ptrdiff_t(stride);
        const ptrdiff_t down = y + 2 < sizeY ? 2 * row : 0;
        return int((x > 3) & (room[-2] == 0)) | int((x + 2 < sizeX) & (room[2] == 0)) << 1 |
               int((y > 3) & (room[-2 * row] == 0)) << 2 |
               int((y + 2 < sizeY) & (room[down] == 0)) << 3;
    }

    // Walks from the open room (x, y) until no neighbour room is free. Each step refills the
    // order (one draw) and moves to the first free room in it.
    void walk(int32_t x, int32_t y) {
        for (;;) {
            lastOrder = OrderOf(rng.real());
            const int direction = FirstFree[lastOrder][freeMask(x, y)];
            if (direction == None) return;
            const Step d = UnitSteps[direction];
            at(x + d.dx, y + d.dy) = 1;
            x += 2 * d.dx;
            y += 2 * d.dy;
            at(x, y) = 1;
            ++steps;
        }
    }

    // One probe: two draws pick a room; the first probe opens it; from an open room, a walk.
    void probe() {
        const int32_t x = RoomCoordinate(rng.real(), sizeX);
        const int32_t y = RoomCoordinate(rng.real(), sizeY);
        if (steps == 0) at(x, y) = 1;
        if (at(x, y) != 0) walk(x, y);
    }
};

void FillDirections(int order) {
    for (int i = 0; i < 4; ++i)
        Directions[i] = UnitSteps[DirectionOrders[order][i]];
}
}  // namespace

void RANDOMDIRECTIONS() {
    ENTER_PROCEDURE("RANDOMDIRECTIONS");
    Directions = {};
    FillDirections(OrderOf(NextRandom()));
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

    Carver carver{MazeGrid.cells.data(), size_t(MazeX) + 1, MazeX, MazeY, Random};
    const double rooms = double(MazeX - 1) * double(MazeY - 1) / 4.0;
    int64_t probes = 0;
    do {
        ++probes;
        carver.probe();
    } while (rooms > double(carver.steps + 1));

    // What the walks leave behind: the source's state and the order of the last refill.
    Random = carver.rng;
    if (carver.lastOrder >= 0) FillDirections(carver.lastOrder);
    LastProbeCount = probes;
}

void GENERATE() {
    GenerateWithSeed(SecondsSinceMidnight());
}
