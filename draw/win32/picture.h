// Off-screen pictures: 32-bit top-down DIB sections with direct access to their pixels.
#pragma once

#include <windows.h>

#include <cstdint>

#include "draw/win32/bitmap_pixels.h"

struct Picture {
    HBITMAP bitmap = nullptr;
    PicturePixels pixels;
    int width = 0;
    int height = 0;
};

// A new picture of width x height (each at least 1), content undefined; no bitmap on failure.
Picture NewPicture(int width, int height);
// A new picture holding old's top-left overlap and background elsewhere; no bitmap on failure.
// old is left as it is.
Picture ResizedPicture(const Picture& old, int width, int height, uint32_t background);
void FreePicture(Picture& picture);

// Fills x1..x2-1 by y1..y2-1 with the pixel word, cut to the pixels; an empty range fills nothing.
void FillPixels(const PicturePixels& pixels, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                uint32_t pixel);

// The pixel word 0x00RRGGBB of a Windows colour 0x00BBGGRR.
inline uint32_t PixelOfColorRef(COLORREF color) {
    return (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}
