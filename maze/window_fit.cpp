// RESIZEWINDOW: the surface takes the client area below the toolbar band; unless the maze is
// locked, a maze of the fitted size is made and drawn.
#include "maze/window_fit.h"

#include "core/procedure_trace.h"
#include "draw/draw_maze.h"
#include "draw/surface.h"
#include "maze/fit.h"
#include "maze/generate.h"
#include "maze/maze_state.h"

void RESIZEWINDOW() {
    ENTER_PROCEDURE("RESIZEWINDOW");
    const auto [width, height] = MainWindowClientSize();
    SetSurfaceClientSize(width, height - ToolbarBand);
    if (LockSize != 0) return;
    const MazeSize size = FitMazeSize(width, height, WallSize);
    MazeX = size.x;
    MazeY = size.y;
    RecreateGrid();
    GENERATE();
    DRAWMAZE();
}
