// Direct access to the pixels of the 32-bit DIB sections that hold the pictures.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// A memory bitmap: a 32-bit DIB section owned by the draw module.
using MemoryBitmap = HBITMAP;

// The pixels of a 32-bit DIB section, words 0x??RRGGBB, row y at first + y * stride.
struct PicturePixels {
    uint32_t* first = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    uint32_t* row(int y) const { return first + ptrdiff_t(y) * stride; }
};
