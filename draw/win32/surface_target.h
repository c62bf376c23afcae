// The current drawing target as the drawing operations see it (inside the draw module only).
#pragma once

#include <cstdint>
#include <functional>

#include "draw/win32/bitmap_pixels.h"

// Paints into view the picture's pixels from (x, y) on, written the way writes says.
using PictureSource =
    std::function<void(const PicturePixels& view, int64_t x, int64_t y, RowWrites writes)>;

// The target's pixels; no pixels when nothing is attached. A control's picture given by a
// painter is made here (std::bad_alloc when its memory cannot be had).
PicturePixels TargetPixels();
// The whole target is now what source paints. A memory bitmap is painted at once; the control's
// picture is painted only when it is read, and the screen straight from source.
void PaintTarget(const PictureSource& source);
// The pixel word the target is cleared to: the control's dialog-face colour.
uint32_t TargetBackground();
// Called after drawing: a control attached without deferred redraw shows it at once.
void TargetChanged();
// Leaves no target attached.
void DetachTarget();
// The attached memory bitmap, or nullptr.
MemoryBitmap AttachedBitmap();
// Gives the owned memory bitmap a new size, keeping its top-left overlap, and keeps it attached.
void ResizeMemoryBitmap(int width, int height, uint32_t background);
