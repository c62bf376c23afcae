// COPYMAZE on Windows: the maze cells into a memory bitmap, then its DIB block on the clipboard.
#include "output/copy_maze.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/win32/graphic_surface.h"
#include "maze/maze_state.h"
#include "output/copy_cells.h"
#include "output/dib.h"
#include "settings/colors.h"

namespace {

// Paints into the attached bitmap the cells that reach beyond the surface's picture, so the
// copy holds the whole maze even while a locked maze is larger than the window.
void PaintCellsBeyondSurface(SIZE surface) {
    const CopiedMaze maze{MazeGrid,
                          MazeX,
                          MazeY,
                          ScaledPixels(WallSize),
                          {WallColor, BGColor, StartColor, StopColor}};
    ForEachCellBeyondSurface(maze, surface.cx, surface.cy, [](const CellBox& box) {
        FillBox(box.x1, box.y1, box.x2, box.y2, box.color, box.color);
    });
}

// The bitmap's DIB block in a movable global block; nullptr when it cannot be made.
HGLOBAL DibMemory(MemoryBitmap bitmap) {
    const PicturePixels pixels = BitmapPixels(bitmap);
    if (!pixels.bits) return nullptr;
    const size_t stride = size_t(pixels.stride);
    const std::span<const uint32_t> words(
        pixels.bits, (size_t(pixels.height) - 1) * stride + size_t(pixels.width));
    const std::vector<uint8_t> dib = DibBlock(pixels.width, pixels.height, words, stride);
    if (dib.empty()) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    if (!memory) return nullptr;
    void* at = GlobalLock(memory);
    if (!at) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(at, dib.data(), dib.size());
    GlobalUnlock(memory);
    return memory;
}

// The main window opens the clipboard and so owns it once it is emptied; Windows may refuse
// SetClipboardData from a clipboard emptied without an owner. The clipboard owns the block once
// it has taken it; otherwise it is freed here.
void PutOnClipboard(HGLOBAL memory) {
    if (!OpenClipboard(MainWindow)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_DIB, memory)) GlobalFree(memory);
    CloseClipboard();
}

}  // namespace

void COPYMAZE() {
    ENTER_PROCEDURE("COPYMAZE");
    const int32_t cell = ScaledPixels(WallSize);  // the cells as the surface shows them
    if (!CopyFits(cell, MazeX, MazeY, MaxCopyBytes)) return;
    MemoryBitmap bitmap = NewMemoryBitmap(cell * MazeX, cell * MazeY);
    if (!bitmap) return;  // nothing to copy into; the surface stays attached and untouched
    AttachSurface(bitmap);
    CopyArea(MainWindow, ID_GRAPHIC, cell, cell, cell * (MazeX + 1), cell * (MazeY + 1), 0, 0);
    PaintCellsBeyondSurface(SurfaceClientSize(MainWindow, ID_GRAPHIC));
    // The block is made before the clipboard is emptied, so a copy that fails keeps what the
    // clipboard held.
    HGLOBAL memory = nullptr;
    try {
        memory = DibMemory(bitmap);
    } catch (const std::bad_alloc&) {
        memory = nullptr;
    }
    if (memory) PutOnClipboard(memory);
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}
