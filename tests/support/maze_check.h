// Checks shared by the tests of several folders: whether the grid holds a perfect maze, and the
// colours the renderer must give cells, worked out independently of the program's own code.
#pragma once

#include <QRgb>
#include <QString>
#include <cstdint>

// PerfectMazeProblem() (support/perfect_maze.h) as a QString: empty for a perfect maze.
QString PerfectMazeFault();

// A 0x00BBGGRR colour as Qt's opaque RGB value.
QRgb RgbOf(int32_t bgr);

// The colour DRAWMAZE gives cell (j, i) in the current colours: the markers whatever the grid
// holds, else wall or open.
QRgb ExpectedCellRgb(int32_t j, int32_t i);
