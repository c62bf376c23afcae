// Off-screen pictures: 32-bit top-down DIB sections with direct access to their pixels.
//
// A picture may use only the top-left part of its DIB section: its rows are then the section's
// rows, pixels.stride words apart, so that resizing it leaves the overlap where it is.
#pragma once

#include <windows.h>

#include <cstdint>

#include "draw/picture_capacity.h"
#include "draw/win32/bitmap_pixels.h"

struct Picture {
    HBITMAP bitmap = nullptr;
    PicturePixels pixels;
    int width = 0;
    int height = 0;
    PictureExtent capacity;  // the DIB section's own size
};

// A new picture of width x height (each at least 1), content undefined; no bitmap on failure.
Picture NewPicture(int width, int height);
// Gives picture the new size (each side at least 1): the top-left overlap keeps its pixels, the
// new area takes background. Its DIB section is kept while it is large enough and not far
// larger; otherwise a new one with room to grow takes the overlap. False, with picture as it
// was, when a new section cannot be had.
bool ResizePicture(Picture& picture, int width, int height, uint32_t background);
void FreePicture(Picture& picture);

// Gives every pixel whose colour (the low 24 bits) is from's the word to.
void ReplacePixels(const PicturePixels& pixels, uint32_t from, uint32_t to);

// The pixel word 0x00RRGGBB of a Windows colour 0x00BBGGRR.
inline uint32_t PixelOfColorRef(COLORREF color) {
    return (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}
