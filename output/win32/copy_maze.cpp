// COPYMAZE's platform part on Windows: the memory bitmap it copies into, a DIB section, and its
// DIB block on the clipboard.
#include "output/copy_maze_platform.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "core/ids.h"
#include "core/win32/handles.h"
#include "draw/win32/graphic_surface.h"
#include "output/dib.h"

namespace {

// The bitmap COPYMAZE copies into, from AttachCopyBitmap to DetachCopyBitmap.
MemoryBitmap CopyBitmap = nullptr;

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

bool AttachCopyBitmap(int width, int height) {
    CopyBitmap = NewMemoryBitmap(width, height);
    if (!CopyBitmap) return false;
    AttachSurface(CopyBitmap);
    return true;
}

void CopyFromGraphicControl(int x1, int y1, int x2, int y2) {
    CopyArea(MainWindow, ID_GRAPHIC, x1, y1, x2, y2, 0, 0);
}

PixelSize GraphicControlSize() {
    const SIZE size = SurfaceClientSize(MainWindow, ID_GRAPHIC);
    return {int(size.cx), int(size.cy)};
}

// The block is made before the clipboard is emptied, so a copy that fails keeps what the
// clipboard held.
void PutCopyOnClipboard() {
    if (!CopyBitmap) return;
    HGLOBAL memory = nullptr;
    try {
        memory = DibMemory(CopyBitmap);
    } catch (const std::bad_alloc&) {
        memory = nullptr;
    }
    if (memory) PutOnClipboard(memory);
}

void DetachCopyBitmap() {
    CopyBitmap = nullptr;  // the draw module keeps it until its next memory bitmap
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}
