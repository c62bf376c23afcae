/*
 * Works out the expected cell colours for renderer tests and passes the perfect-maze check on as a
 * QString.
 */
#include "maze_check.h"

#include "perfect_maze.h"

#include "maze/maze_state.h"
#include "settings/colors.h"

QString PerfectMazeFault() {
    return QString::fromStdString(PerfectMazeProblem());
}

QRgb RgbOf(int32_t bgr) {
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QRgb ExpectedCellRgb(int32_t j, int32_t i) {
    // Both markers lie on the closed border, so they must be decided before the grid is asked.
    if (j == 2 && i == 1) return RgbOf(StartColor);
    if (j == MazeX - 1 && i == MazeY) return RgbOf(StopColor);
    return RgbOf(MazeGrid(j, i) == 0 ? WallColor : BGColor);
}
