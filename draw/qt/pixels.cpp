#include "draw/qt/pixels.h"

#include <algorithm>

PixelView ViewOf(QImage& image) {
    if (image.isNull() || image.depth() != 32) return {};
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

void FillPixels(const PixelView& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb rgb) {
    if (view.bits == nullptr) return;
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, view.width);
    y2 = std::min<int64_t>(y2, view.height);
    if (x1 >= x2 || y1 >= y2) return;
    for (int64_t y = y1; y < y2; ++y)
        std::fill(view.row(y) + x1, view.row(y) + x2, rgb);
}
