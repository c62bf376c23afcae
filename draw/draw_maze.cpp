// DRAWMAZE and the caption it writes.
#include "draw/draw_maze.h"

#include <QString>
#include <QWidget>

#include "app/handles.h"
#include "app/procedure_trace.h"
#include "draw/graphic_surface.h"
#include "draw/paint_maze.h"
#include "draw/surface_target.h"
#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/number_text.h"

std::string CaptionText(int32_t wallSize) {
    return std::string(ProgramName) + ProgramVersion +
           "            Border Size: " + NumberText(wallSize);
}

void DRAWMAZE() {
    ENTER_PROCEDURE("DRAWMAZE");
    // Straight into the picture, one pass: the per-cell boxes of FillBox would give the same
    // pixels many times slower.
    const PixelView view = TargetPixels();
    const MazeColors colors{TargetBackground(), RgbOfColor(WallColor), RgbOfColor(BGColor),
                            RgbOfColor(StartColor), RgbOfColor(StopColor)};
    PaintMaze(view, MazeGrid, MazeX, MazeY, WallSize, colors);
    TargetChanged(QRect(0, 0, view.width, view.height));
    RefreshSurface();
    if (MainWindow) MainWindow->setWindowTitle(QString::fromStdString(CaptionText(WallSize)));
}
