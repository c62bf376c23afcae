// Pixels that tell their own place, for tests of what is painted where.
#pragma once

#include <cstdint>

#include "draw/win32/bitmap_pixels.h"

// A word that tells the pixel's place.
inline uint32_t Place(int64_t x, int64_t y) {
    return uint32_t(y) << 16 | uint32_t(x);
}

// Paints into view, whose first pixel is (x, y) of the whole picture, word(x, y) in each pixel.
template <typename WordAt>
void PaintWords(const PicturePixels& view, int64_t x, int64_t y, WordAt word) {
    for (int64_t row = 0; row < view.height; ++row)
        for (int64_t column = 0; column < view.width; ++column)
            view.row(row)[column] = word(x + column, y + row);
}
