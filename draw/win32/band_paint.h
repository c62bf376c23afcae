// Painting a window from a painter of its pixels, a band of rows at a time.
#pragma once

#include <windows.h>

#include <functional>

#include "draw/win32/bitmap_pixels.h"

// Paints into view the window's pixels from (x, y) on, through the cache.
using BandPainter = std::function<void(const PicturePixels& view, int x, int y)>;

// Paints area of the window's device context: each band of rows is painted into a small picture
// that stays in the cache and copied from there, so that the pixels are written to memory once,
// on screen, and never read back. False, with nothing painted, when that picture's memory cannot
// be had.
bool PaintInBands(HDC screen, const RECT& area, const BandPainter& paint);
