// Raw pixel access to 32-bit pictures, shared by the surface operations and the maze painter.
#pragma once

#include <QImage>
#include <cstdint>

// A writable view of a 32-bit picture (0xAARRGGBB words). No bits means nothing to draw on.
struct PixelView {
    uint32_t* bits = nullptr;
    qsizetype stride = 0;  // words from one row to the next, at least width
    int width = 0;
    int height = 0;

    uint32_t* row(int64_t y) const { return bits + y * stride; }
};

// The image's pixels for writing; a shared image is detached first, as for any QImage write.
PixelView ViewOf(QImage& image);

// Fills x1..x2-1 by y1..y2-1, cut to the view; an empty or inverted range fills nothing.
void FillPixels(const PixelView& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb rgb);
