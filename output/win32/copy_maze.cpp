// COPYMAZE on Windows: the maze cells into a memory bitmap, then its DIB block on the clipboard.
#include "output/copy_maze.h"

#include <windows.h>

#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <vector>

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/cell_look.h"
#include "draw/win32/graphic_surface.h"
#include "maze/maze_state.h"
#include "output/dib.h"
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
void PaintCellsBeyondSurface(SIZE surface) {
    for (int32_t i = 1; i <= MazeY && i <= MazeGrid.boundY; ++i) {
        const bool rowCut = WallSize * (i + 1) > surface.cy;
        for (int32_t j = 1; j <= MazeX && j <= MazeGrid.boundX; ++j) {
            if (!rowCut && WallSize * (j + 1) <= surface.cx) continue;
            const int32_t color = CellColor(j, i);
            FillBox(WallSize * (j - 1), WallSize * (i - 1), WallSize * j, WallSize * i, color,
                    color);
        }
    }
}

// The bitmap's DIB block in a movable global block; nullptr when it cannot be made.
HGLOBAL DibMemory(MemoryBitmap bitmap) {
    const PicturePixels pixels = BitmapPixels(bitmap);
    if (!pixels.first) return nullptr;
    const size_t stride = size_t(pixels.stride);
    const std::span<const uint32_t> words(
        pixels.first, (size_t(pixels.height) - 1) * stride + size_t(pixels.width));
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

void EmptyTheClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

// The clipboard owns the block once it has taken it; otherwise it is freed here.
void PutOnClipboard(HGLOBAL memory) {
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return;
    }
    if (!SetClipboardData(CF_DIB, memory)) GlobalFree(memory);
    CloseClipboard();
}

}  // namespace

void COPYMAZE() {
    ENTER_PROCEDURE("COPYMAZE");
    const int64_t width = int64_t(WallSize) * MazeX;
    const int64_t height = int64_t(WallSize) * MazeY;
    // The copy's far corner is one cell further; it too must be a pixel coordinate.
    if (!FitsInt(width + WallSize) || !FitsInt(height + WallSize)) return;
    if (4 * width * height > MaxCopyBytes) return;
    MemoryBitmap bitmap = NewMemoryBitmap(int(width), int(height));
    if (!bitmap) return;  // nothing to copy into; the surface stays attached and untouched
    AttachSurface(bitmap);
    CopyArea(MainWindow, ID_GRAPHIC, WallSize, WallSize, WallSize * (MazeX + 1),
             WallSize * (MazeY + 1), 0, 0);
    PaintCellsBeyondSurface(SurfaceClientSize(MainWindow, ID_GRAPHIC));
    // The block is made before the clipboard is emptied, so a copy that fails keeps what the
    // clipboard held.
    HGLOBAL memory = nullptr;
    try {
        memory = DibMemory(bitmap);
    } catch (const std::bad_alloc&) {
        memory = nullptr;
    }
    if (memory) {
        EmptyTheClipboard();
        PutOnClipboard(memory);
    }
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}
