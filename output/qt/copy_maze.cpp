#include "output/copy_maze.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <new>

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/maze_state.h"
#include "output/copy_cells.h"
#include "output/qt/clipboard_image.h"
#include "settings/colors.h"

namespace {

// Paints into the attached bitmap the cells that reach beyond the surface's picture, so the
// copy holds the whole maze even while a locked maze is larger than the window.
void PaintCellsBeyondSurface(QSize surface) {
    const CopiedMaze maze{
        MazeGrid, MazeX, MazeY, WallSize, {WallColor, BGColor, StartColor, StopColor}};
    ForEachCellBeyondSurface(maze, surface.width(), surface.height(), [](const CellBox& box) {
        FillBox(box.x1, box.y1, box.x2, box.y2, box.color, box.color);
    });
}

// Hands the bitmap to the clipboard, replacing what it held; if the data cannot be made the
// clipboard keeps its old content.
void PutOnClipboard(const QImage& bitmap) {
    QMimeData* data = nullptr;
    try {
        data = ClipboardImageData(bitmap);
    } catch (const std::bad_alloc&) {
        return;
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace

void COPYMAZE() {
    ENTER_PROCEDURE("COPYMAZE");
    if (!CopyFits(WallSize, MazeX, MazeY, MaxCopyBytes)) return;
    BitmapHandle bitmap = NewMemoryBitmap(WallSize * MazeX, WallSize * MazeY);
    if (!bitmap) return;  // nothing to copy into; the surface stays attached and untouched
    AttachSurface(bitmap);
    CopyArea(MainWindow, ID_GRAPHIC, WallSize, WallSize, WallSize * (MazeX + 1),
             WallSize * (MazeY + 1), 0, 0);
    PaintCellsBeyondSurface(SurfaceClientSize(MainWindow, ID_GRAPHIC));
    PutOnClipboard(*bitmap);
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}
