// COPYMAZE, the same on every platform: the maze cells, without the surface's margins, into a
// memory bitmap, then the bitmap on the clipboard.
#include "output/copy_maze.h"

#include "core/procedure_trace.h"
#include "maze/maze_state.h"
#include "output/copy_cells.h"
#include "output/copy_maze_platform.h"
#include "settings/colors.h"

namespace {

// Paints into the attached bitmap the cells that reach beyond the surface's picture, so the
// copy holds the whole maze even while a locked maze is larger than the window.
void PaintCellsBeyondSurface(int32_t cell, PixelSize surface) {
    const CopiedMaze maze{
        MazeGrid, MazeX, MazeY, cell, {WallColor, BGColor, StartColor, StopColor}};
    ForEachCellBeyondSurface(maze, surface.width, surface.height, [](const CellBox& box) {
        FillBox(box.x1, box.y1, box.x2, box.y2, box.color, box.color);
    });
}

}  // namespace

void COPYMAZE() {
    ENTER_PROCEDURE("COPYMAZE");
    const int32_t cell = ScaledPixels(WallSize);  // the cells as the surface shows them
    if (!CopyFits(cell, MazeX, MazeY, MaxCopyBytes)) return;
    // Without a bitmap there is nothing to copy into; the surface stays attached and untouched.
    if (!AttachCopyBitmap(cell * MazeX, cell * MazeY)) return;
    CopyFromGraphicControl(cell, cell, cell * (MazeX + 1), cell * (MazeY + 1));
    PaintCellsBeyondSurface(cell, GraphicControlSize());
    PutCopyOnClipboard();
    DetachCopyBitmap();
}
