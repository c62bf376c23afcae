// A breadth-first walk over the rooms, a layer at a time, from the room below the entrance to
// the room above the exit; in a perfect maze the first way found is the only one. A step joins
// two rooms through the open passage between them. The buffers are kept from one walk to the
// next, so that a walk after every draw allocates nothing.
#include "maze/way_through.h"

#include <vector>

namespace {

struct Cell {
    int32_t x, y;
};

}  // namespace

int32_t WayThroughLength(const CellGrid& grid, int32_t mazeX, int32_t mazeY) {
    if (grid.boundX != mazeX || grid.boundY != mazeY || mazeX < 3 || mazeY < 3) return 0;
    if (mazeX % 2 == 0 || mazeY % 2 == 0) return 0;  // rooms lie at even places only then
    const Cell first{2, 2}, last{mazeX - 1, mazeY - 1};
    if (grid(first.x, first.y) != 1) return 0;  // nothing carved yet
    static std::vector<uint8_t> seen;
    static std::vector<Cell> front, next;
    seen.assign(grid.cells.size(), 0);
    front.assign(1, first);
    seen[grid.index(first.x, first.y)] = 1;
    constexpr Cell Moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The entrance, the rooms and the passages between them, and the exit.
    for (int32_t cells = 3; !front.empty(); cells += 2) {
        next.clear();
        for (Cell c : front) {
            if (c.x == last.x && c.y == last.y) return cells;
            for (Cell m : Moves) {
                const Cell room{c.x + 2 * m.x, c.y + 2 * m.y};
                if (room.x < 2 || room.y < 2 || room.x > last.x || room.y > last.y) continue;
                if (grid(c.x + m.x, c.y + m.y) != 1 || seen[grid.index(room.x, room.y)]) continue;
                seen[grid.index(room.x, room.y)] = 1;
                next.push_back(room);
            }
        }
        front.swap(next);
    }
    return 0;
}
