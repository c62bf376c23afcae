// Direct access to the pixels of the 32-bit DIB sections that hold the pictures.
#pragma once

#include <windows.h>

#include "draw/pixel_view.h"

// A memory bitmap: a 32-bit DIB section owned by the draw module.
using MemoryBitmap = HBITMAP;

// The pixels of a 32-bit DIB section, words 0x??RRGGBB, row y at bits + y * stride.
using PicturePixels = PixelView;
