// DRAWMAZE on Win32: one box per cell into the control's picture, the markers, one refresh,
// then the caption.
#include "draw/draw_maze.h"

#include <windows.h>

#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/caption.h"
#include "draw/cell_look.h"
#include "draw/surface.h"
#include "draw/win32/graphic_surface.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

namespace {

void PaintCells() {
    for (int32_t i = 1; i <= MazeY && i <= MazeGrid.boundY; ++i)
        for (int32_t j = 1; j <= MazeX && j <= MazeGrid.boundX; ++j) {
            if (IsEntrance(j, i) || IsExit(MazeX, MazeY, j, i)) continue;  // painted after
            const int32_t color =
                LookOfValue(MazeGrid(j, i)) == CellLook::Wall ? WallColor : BGColor;
            FillBox(WallSize * j, WallSize * i, WallSize * (j + 1), WallSize * (i + 1), color,
                    color);
        }
}

void SetCaption(const std::string& text) {
    if (MainWindow) SetWindowTextA(MainWindow, text.c_str());
}

}  // namespace

void DRAWMAZE() {
    ENTER_PROCEDURE("DRAWMAZE");
    ClearSurface();
    PaintCells();
    FillBox(2 * WallSize, WallSize, 3 * WallSize, 2 * WallSize, StartColor, StartColor);
    FillBox(WallSize * (MazeX - 1), WallSize * MazeY, WallSize * MazeX, WallSize * (MazeY + 1),
            StopColor, StopColor);
    RefreshSurface();
    SetCaption(CaptionText(WallSize));
}
