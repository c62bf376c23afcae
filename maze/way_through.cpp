// A breadth-first walk from the entrance: in a perfect maze the first way found is the only one.
#include "maze/way_through.h"

#include <vector>

namespace {

struct Cell {
    int32_t x, y;
};

bool Inside(const CellGrid& grid, Cell c) {
    return c.x >= 1 && c.y >= 1 && c.x <= grid.boundX && c.y <= grid.boundY;
}

}  // namespace

int32_t WayThroughLength(const CellGrid& grid, int32_t mazeX, int32_t mazeY) {
    const Cell entrance{2, 1}, exit{mazeX - 1, mazeY};
    if (grid.boundX != mazeX || grid.boundY != mazeY || mazeX < 3 || mazeY < 3) return 0;
    // The entrance and the exit are border cells: the grid keeps them closed.
    auto walkable = [&](Cell c) {
        return Inside(grid, c) && ((c.x == exit.x && c.y == exit.y) || grid(c.x, c.y) == 1);
    };
    std::vector<int32_t> steps(grid.cells.size(), 0);  // cells walked to reach it; 0: not yet
    std::vector<Cell> front{entrance}, next;
    steps[grid.index(entrance.x, entrance.y)] = 1;
    constexpr Cell Moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!front.empty()) {
        next.clear();
        for (Cell c : front) {
            const int32_t here = steps[grid.index(c.x, c.y)];
            if (c.x == exit.x && c.y == exit.y) return here;
            for (Cell m : Moves) {
                const Cell n{c.x + m.x, c.y + m.y};
                if (!walkable(n) || steps[grid.index(n.x, n.y)] != 0) continue;
                steps[grid.index(n.x, n.y)] = here + 1;
                next.push_back(n);
            }
        }
        front.swap(next);
    }
    return 0;
}
