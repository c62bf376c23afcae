// Drawing on the current target: clear, boxes, copies between pictures, the page, refresh.
#include <algorithm>
#include <cstring>

#include "draw/copy_span.h"
#include "draw/pixel_view.h"
#include "draw/win32/graphic_surface.h"
#include "draw/win32/page_copy.h"
#include "draw/win32/picture.h"
#include "draw/win32/surface_target.h"
#include "settings/colors.h"

void ClearSurface() {
    const PicturePixels target = TargetPixels();
    FillPixels(target, 0, 0, target.width, target.height, TargetBackground());
    TargetChanged();
}

// The right and bottom edges are exclusive: a box from 10 to 20 covers pixels 10 to 19. The whole
// box is painted in the border colour, then the inside is painted over it, leaving a frame one
// pixel wide.
void FillBox(int x1, int y1, int x2, int y2, int32_t borderColor, int32_t fillColor) {
    const PicturePixels target = TargetPixels();
    if (!target.bits || x2 <= x1 || y2 <= y1) return;
    const uint32_t border = RgbOfColor(borderColor), fill = RgbOfColor(fillColor);
    FillPixels(target, x1, y1, x2, y2, border);
    if (fill != border)
        FillPixels(target, int64_t(x1) + 1, int64_t(y1) + 1, x2 - 1LL, y2 - 1LL, fill);
    TargetChanged();
}

void CopyArea(HWND window, int controlId, int x1, int y1, int x2, int y2, int x, int y) {
    const PicturePixels from = ControlPixels(window, controlId);
    const PicturePixels target = TargetPixels();
    if (!from.bits || !target.bits) return;
    GdiFlush();
    // The shift from source to target is taken in 64 bits, as the difference of two int
    // coordinates can overflow an int.
    const int64_t dx = int64_t(x) - x1, dy = int64_t(y) - y1;
    // The spans stay in source coordinates, with both ends included; adding dx or dy gives the
    // target position. Copying columns 0 to 9 to x = -3 leaves source columns 3 to 9.
    const Span cols = CutSpan(x1, x2, from.width, dx, target.width);
    const Span rows = CutSpan(y1, y2, from.height, dy, target.height);
    if (cols.first > cols.last || rows.first > rows.last) return;
    const size_t bytes = size_t(cols.last - cols.first + 1) * 4;
    // Within one picture a copy to lower rows must start at the bottom; memmove handles each row.
    const bool bottomUp = dy > 0;
    // With dy = 2 inside one picture, going top down would overwrite row 2 with row 0 before row 2
    // had been copied.
    for (int64_t n = 0; n <= rows.last - rows.first; ++n) {
        const int64_t row = bottomUp ? rows.last - n : rows.first + n;
        std::memmove(target.row(int(row + dy)) + cols.first + dx, from.row(int(row)) + cols.first,
                     bytes);
    }
    TargetChanged();
}

bool StretchToPage(HDC printer, HWND window, int controlId, int x1, int y1, int x2, int y2, int px1,
                   int py1, int px2, int py2) {
    const PicturePixels from = ControlPixels(window, controlId);
    if (!from.bits || !printer) return false;
    // Both rectangles include their far corners; the source is cut to the picture.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, from.width - 1);
    y2 = std::min(y2, from.height - 1);
    // Equal corners pass, being one pixel; a source wholly outside the picture ends up reversed by
    // the cuts and is refused here.
    if (x2 < x1 || y2 < y1 || px2 < px1 || py2 < py1) return false;
    // Inclusive corners become sizes by adding 1: 0 to 99 is 100 pixels.
    return CopyToPageAnyWay(printer, from, {x1, y1, x2 - x1 + 1, y2 - y1 + 1},
                            {px1, py1, px2 - px1 + 1, py2 - py1 + 1});
}
