// What COPYMAZE asks of the platform: a memory bitmap as the drawing target, the graphic
// control's picture copied into it, and the finished bitmap on the clipboard. Each platform's
// output folder defines these; COPYMAZE itself (output/copy_maze.cpp) is the same everywhere.
#pragma once

#include "draw/surface.h"

// Makes a new memory bitmap of width x height the drawing target; false, with the target
// unchanged, when it cannot be made.
bool AttachCopyBitmap(int width, int height);

// Copies the graphic control's rectangle from (x1, y1) to (x2, y2), both corners included, to
// the top-left corner of the target.
void CopyFromGraphicControl(int x1, int y1, int x2, int y2);

// The graphic control's client size.
PixelSize GraphicControlSize();

// Puts the attached bitmap on the clipboard, replacing what it held; when its data cannot be
// made, the clipboard keeps what it held.
void PutCopyOnClipboard();

// Makes the graphic control the drawing target again.
void DetachCopyBitmap();
