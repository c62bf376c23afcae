// DRAWMAZE on Win32: the maze's pixels straight into the control's picture, one refresh, then
// the caption.
#include "draw/draw_maze.h"

#include <windows.h>

#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/caption.h"
#include "draw/maze_description.h"
#include "draw/paint_maze.h"
#include "draw/surface.h"
#include "draw/win32/graphic_surface.h"
#include "draw/win32/surface_target.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

namespace {

// The looks of the maze drawn last; their memory serves the next draw.
MazeLooks DrawnLooks;

void SetCaption(const std::string& text) {
    if (MainWindow) SetWindowTextA(MainWindow, text.c_str());
}

}  // namespace

void DRAWMAZE() {
    ENTER_PROCEDURE("DRAWMAZE");
    // The pixels of clearing the picture and filling one box per cell, then the entrance and the
    // exit, written in one pass with each pixel written once: a box per cell through FillBox
    // gives the same picture many times slower.
    // A cell is WallSize pixels at 96 dpi, scaled to the window's resolution.
    TakeLooks(DrawnLooks, MazeGrid, MazeX, MazeY, ScaledPixels(WallSize));
    const MazeColors colors{TargetBackground(), RgbOfColor(WallColor), RgbOfColor(BGColor),
                            RgbOfColor(StartColor), RgbOfColor(StopColor)};
    GdiFlush();  // GDI may still be drawing into the picture
    PaintMaze(TargetPixels(), 0, 0, DrawnLooks, colors);
    TargetChanged();
    RefreshSurface();
    MazeDrawn();
    SetCaption(CaptionText(WallSize));
}
