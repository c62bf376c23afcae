#include "draw/win32/band_paint.h"

#include <algorithm>

#include "draw/win32/picture.h"

namespace {
// A band's size in bytes: well inside a core's own cache, large enough that the copies are few.
constexpr int BandBytes = 256 * 1024;

// The band picture, kept for the next paint.
Picture Band;

// Makes the band picture at least width pixels wide: the one kept, or one of BandBytes.
bool HaveBand(int width) {
    if (Band.bitmap && Band.width >= width) return true;
    Picture band = NewPicture(width, std::max(1, BandBytes / (width * 4)));
    if (!band.bitmap) return false;
    FreePicture(Band);
    Band = band;
    return true;
}
}  // namespace

bool PaintInBands(HDC screen, const RECT& area, const BandPainter& paint) {
    const int width = area.right - area.left;
    if (width <= 0 || area.bottom <= area.top) return true;
    if (!HaveBand(width)) return false;
    HDC memory = CreateCompatibleDC(screen);
    if (!memory) return false;
    HGDIOBJ old = SelectObject(memory, Band.bitmap);
    for (int top = area.top; top < area.bottom; top += Band.height) {
        const int height = std::min(Band.height, int(area.bottom - top));
        GdiFlush();  // the copy of the band before may still be reading it
        paint(SubView(Band.pixels, 0, 0, width, height), area.left, top);
        BitBlt(screen, area.left, top, width, height, memory, 0, 0, SRCCOPY);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}
