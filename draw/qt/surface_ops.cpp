// Drawing on the current target: clear, boxes, copies between pictures, refresh.
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "draw/copy_span.h"
#include "draw/qt/graphic_surface.h"
#include "draw/qt/surface_target.h"
#include "settings/colors.h"

void ClearSurface() {
    const PixelView view = TargetPixels();
    FillPixels(view, 0, 0, view.width, view.height, TargetBackground());
    TargetChanged(QRect(0, 0, view.width, view.height));
}

// The border comes from filling the whole box and then painting over its inside: x1 = 2, x2 = 6
// puts border on columns 2..5, then fill on 3..4.
void FillBox(int x1, int y1, int x2, int y2, int32_t borderColor, int32_t fillColor) {
    const PixelView view = TargetPixels();
    if (view.bits == nullptr || x2 <= x1 || y2 <= y1) return;
    const QRgb border = RgbOfColor(borderColor), fill = RgbOfColor(fillColor);
    // Widened to 64 bits so that stepping one pixel inwards cannot overflow at the ends of the int
    // range.
    const int64_t left = x1, top = y1, right = x2, bottom = y2;  // right and bottom excluded
    FillPixels(view, left, top, right, bottom, border);
    if (fill != border) FillPixels(view, left + 1, top + 1, right - 1, bottom - 1, fill);
    TargetChanged(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void RefreshSurface() {
    if (SurfaceWidget* control = AttachedSurface()) control->update();
}

void CopyArea(QWidget* window, int controlId, int x1, int y1, int x2, int y2, int x, int y) {
    SurfaceWidget* source = SurfaceControl(window, controlId);
    const PixelView target = TargetPixels();  // may detach, so before reading the source
    if (source == nullptr || target.bits == nullptr) return;
    const QImage& from = source->picture();
    // The shift from source to target coordinates: with x1 = 10 and x = 4, dx is -6 and source
    // column 10 lands on column 4.
    const int64_t dx = int64_t(x) - x1, dy = int64_t(y) - y1;
    const Span cols = CutSpan(x1, x2, from.width(), dx, target.width);
    const Span rows = CutSpan(y1, y2, from.height(), dy, target.height);
    if (cols.first > cols.last || rows.first > rows.last) return;
    const size_t bytes = size_t(cols.last - cols.first + 1) * 4;
    // Within one picture a copy downwards must go bottom-up; memmove handles each row.
    const bool bottomUp = dy > 0;
    // With dy = 1 and rows 0..2, row 2 moves to 3 before row 1 moves to 2; going top-down, row 1
    // would be overwritten by row 0 before it was read.
    for (int64_t n = 0; n <= rows.last - rows.first; ++n) {
        const int64_t row = bottomUp ? rows.last - n : rows.first + n;
        // constScanLine never detaches the image, so the target's pointers stay valid when source
        // and target are the same picture.
        const auto* in = reinterpret_cast<const uint32_t*>(from.constScanLine(int(row)));
        std::memmove(target.row(row + dy) + cols.first + dx, in + cols.first, bytes);
    }
    TargetChanged(QRect(int(cols.first + dx), int(rows.first + dy), int(cols.last - cols.first + 1),
                        int(rows.last - rows.first + 1)));
}
