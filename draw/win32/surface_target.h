// The current drawing target as the drawing operations see it (inside the draw module only).
#pragma once

#include <cstdint>

#include "draw/win32/bitmap_pixels.h"

// The target's pixels; no pixels when nothing is attached.
PicturePixels TargetPixels();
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
