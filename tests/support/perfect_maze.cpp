/*
 * Checks that MazeGrid holds a perfect maze and describes the first fault found, or returns an
 * empty string. The checks build on each other: the bounds must match before cells are read, the
 * layout pass counts the open cells, and that count must fit a tree before the passages are
 * searched for loops. The loop search is a union-find over the rooms, and the grid is only read.
 */
#include "perfect_maze.h"

#include <numeric>
#include <vector>

#include "maze/maze_state.h"

namespace {

std::string Cell(const char* what, int32_t x, int32_t y) {
    return std::string(what) + " (" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Finds the root of a room's group, pointing each visited entry at its grandparent to shorten
// later searches.
int32_t Find(std::vector<int32_t>& parent, int32_t i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// Every cell 0 or 1, rooms open, border and pillars closed; counts the open cells.
std::string CellLayoutFault(int64_t& open) {
    for (int32_t y = 0; y <= MazeY; ++y)
        for (int32_t x = 0; x <= MazeX; ++x) {
            const int32_t v = MazeGrid(x, y);
            // Row and column 0 count as border as well as 1, so the first room is (2,2).
            const bool border = x <= 1 || y <= 1 || x == MazeX || y == MazeY;
            const bool room = x % 2 == 0 && y % 2 == 0 && !border;
            if (v != 0 && v != 1) return Cell("cell", x, y) + " holds " + std::to_string(v);
            if (room && v != 1) return Cell("room", x, y) + " closed";
            if ((border || (x % 2 == 1 && y % 2 == 1)) && v != 0)
                return Cell("border or pillar", x, y) + " open";
            open += v;
        }
    return {};
}

// The passages must join the rooms into one tree: no passage closes a loop.
std::string PassageLoopFault(int32_t roomsX, int64_t rooms) {
    std::vector<int32_t> parent(rooms);
    std::iota(parent.begin(), parent.end(), 0);
    // Numbers the rooms from 0, row by row: with three rooms to a row, (2,2) is 0 and (2,4) is 3.
    auto roomId = [&](int32_t x, int32_t y) { return (y / 2 - 1) * roomsX + (x / 2 - 1); };
    for (int32_t y = 2; y < MazeY; ++y)
        for (int32_t x = 2; x < MazeX; ++x) {
            if ((x + y) % 2 == 0 || MazeGrid(x, y) == 0) continue;  // a room, pillar or wall
            const bool horizontal = x % 2 == 1;
            const int32_t a = Find(parent, horizontal ? roomId(x - 1, y) : roomId(x, y - 1));
            const int32_t b = Find(parent, horizontal ? roomId(x + 1, y) : roomId(x, y + 1));
            // The two rooms were already joined by earlier passages, so this one would be a second
            // way between them.
            if (a == b) return Cell("loop through passage", x, y);
            parent[a] = b;
        }
    return {};
}

}  // namespace

std::string PerfectMazeProblem() {
    if (MazeGrid.boundX != MazeX || MazeGrid.boundY != MazeY) return "grid bounds differ";
    int64_t open = 0;
    if (std::string fault = CellLayoutFault(open); !fault.empty()) return fault;
    const int32_t roomsX = (MazeX - 1) / 2;
    // For MazeX and MazeY of 7 there are 9 rooms, which need 8 passages: 17 open cells.
    const int64_t rooms = int64_t(roomsX) * ((MazeY - 1) / 2);
    // rooms - 1 passages, none closing a loop, leave the rooms as one tree.
    if (open != 2 * rooms - 1)
        return std::to_string(open) + " open cells for " + std::to_string(rooms) + " rooms";
    return PassageLoopFault(roomsX, rooms);
}
