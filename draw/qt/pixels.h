// Raw pixel access to 32-bit pictures, shared by the surface operations and the maze painter.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

// A writable view of a 32-bit picture (0xAARRGGBB words). No bits means nothing to draw on.
struct PixelView {
    uint32_t* bits = nullptr;
    qsizetype stride = 0;  // words from one row to the next, at least width
    int width = 0;
    int height = 0;

    uint32_t* row(int64_t y) const { return bits + y * stride; }
};

// Paints a picture's pixels from origin on into view (any part of the picture, any size).
using PictureSource = std::function<void(const PixelView& view, QPoint origin)>;

// The image's pixels for writing; a shared image is detached first, as for any QImage write.
PixelView ViewOf(QImage& image);

// The part of view inside area (cut to the view), with area's top-left as its pixel (0, 0).
PixelView SubView(const PixelView& view, const QRect& area);

// Fills x1..x2-1 by y1..y2-1, cut to the view; an empty or inverted range fills nothing.
void FillPixels(const PixelView& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb rgb);

// Copies line (view.width pixels) into every row of view. The rows are written with streaming
// stores, which skip reading them into the cache first: most of the cost of writing a large
// picture that is not read again soon.
void StreamRows(const PixelView& view, const uint32_t* line);

// Fills the whole view with rgb the same way.
void StreamFill(const PixelView& view, QRgb rgb);
