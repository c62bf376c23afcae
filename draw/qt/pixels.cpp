/*
 * Turns a 32-bit QImage, or a rectangle within a view, into a writable pixel view, empty when
 * there is nothing to write.
 */
#include "draw/qt/pixels.h"

PixelView ViewOf(QImage& image) {
    if (image.isNull() || image.depth() != 32) return {};
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

PixelView SubView(const PixelView& view, const QRect& area) {
    if (area.isEmpty()) return {};
    return SubView(view, area.x(), area.y(), area.width(), area.height());
}
