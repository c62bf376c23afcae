#include "output/copy_maze.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <limits>
#include <new>

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/cell_look.h"
#include "draw/qt/graphic_surface.h"
#include "maze/maze_state.h"
#include "output/qt/clipboard_image.h"
#include "settings/colors.h"

namespace {

bool FitsInt(int64_t value) {
    return value >= 1 && value <= std::numeric_limits<int>::max();
}

// The colour DRAWMAZE gives cell (j, i).
int32_t CellColor(int32_t j, int32_t i) {
    const int32_t colorOf[] = {WallColor, BGColor, StartColor, StopColor};  // in CellLook order
    return colorOf[static_cast<int>(LookOfCell(MazeGrid, MazeX, MazeY, j, i))];
}

// Paints into the attached bitmap the cells that reach beyond the surface's picture, so the
// copy holds the whole maze even while a locked maze is larger than the window.
void PaintCellsBeyondSurface(QSize surface) {
    for (int32_t i = 1; i <= MazeY; ++i) {
        const bool rowCut = WallSize * (i + 1) > surface.height();
        for (int32_t j = 1; j <= MazeX; ++j) {
            if (!rowCut && WallSize * (j + 1) <= surface.width()) continue;
            const int32_t color = CellColor(j, i);
            FillBox(WallSize * (j - 1), WallSize * (i - 1), WallSize * j, WallSize * i, color,
                    color);
        }
    }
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
    const int64_t width = int64_t(WallSize) * MazeX;
    const int64_t height = int64_t(WallSize) * MazeY;
    // The copy's far corner is one cell further; it too must be a pixel coordinate.
    if (!FitsInt(width + WallSize) || !FitsInt(height + WallSize)) return;
    if (4 * width * height > MaxCopyBytes) return;
    BitmapHandle bitmap = NewMemoryBitmap(int(width), int(height));
    if (!bitmap) return;  // nothing to copy into; the surface stays attached and untouched
    AttachSurface(bitmap);
    CopyArea(MainWindow, ID_GRAPHIC, WallSize, WallSize, WallSize * (MazeX + 1),
             WallSize * (MazeY + 1), 0, 0);
    PaintCellsBeyondSurface(SurfaceClientSize(MainWindow, ID_GRAPHIC));
    PutOnClipboard(*bitmap);
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}
