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
    const int32_t band = ScaledPixels(ToolbarBand);
    SetSurfaceClientSize(width, height - band);
    if (LockSize != 0) return;
    const MazeSize size = FitMazeSize(width, height, ScaledPixels(WallSize), band);
    MazeX = size.x;
    MazeY = size.y;
    RecreateGrid();
    GENERATE();
    DRAWMAZE();
}
