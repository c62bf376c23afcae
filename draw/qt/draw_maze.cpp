// DRAWMAZE: the maze into the surface's picture, then the caption.
#include "draw/draw_maze.h"

#include <QString>
#include <QWidget>

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/caption.h"
#include "draw/qt/graphic_surface.h"
#include "draw/qt/paint_maze.h"
#include "draw/qt/surface_target.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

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
