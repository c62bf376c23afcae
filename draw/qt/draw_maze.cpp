// DRAWMAZE: the maze into the surface's picture, then the caption.
#include "draw/draw_maze.h"

#include <QString>
#include <QWidget>
#include <memory>

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/caption.h"
#include "draw/maze_description.h"
#include "draw/paint_maze.h"
#include "draw/qt/graphic_surface.h"
#include "draw/qt/surface_target.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

void DRAWMAZE() {
    ENTER_PROCEDURE("DRAWMAZE");
    // Straight into the pixels, one pass, when they are needed: the per-cell boxes of FillBox
    // would give the same pixels many times slower. The looks are taken now, so the picture
    // stays this maze whenever it is painted.
    std::shared_ptr<MazeLooks> looks = FreeLooks();
    TakeLooks(*looks, MazeGrid, MazeX, MazeY, WallSize);
    std::shared_ptr<const MazeLooks> maze = std::move(looks);
    const MazeColors colors{TargetBackground(), RgbOfColor(WallColor), RgbOfColor(BGColor),
                            RgbOfColor(StartColor), RgbOfColor(StopColor)};
    PaintTarget([maze, colors](const PixelView& view, QPoint origin) {
        PaintMaze(view, origin.x(), origin.y(), *maze, colors);
    });
    TargetChanged(TargetArea());
    RefreshSurface();
    MazeDrawn();
    if (MainWindow) MainWindow->setWindowTitle(QString::fromStdString(CaptionText(WallSize)));
}
