// The drawable control and the drawing operations on the current target, on Win32: the
// operations of draw/surface.h and those that take Windows' own types.
//
// The graphic control is a "STATIC" control that keeps an off-screen picture of its client size:
// a 32-bit top-down DIB section, painted on screen by copying it. A picture given by a painter
// (a new maze) is made only when it is read; the screen is painted from the painter a band at a
// time, so that the pixels are not written into the picture and then copied. Drawing goes to one current
// target: the control's picture (attached deferred: the screen changes only at RefreshSurface)
// or a memory bitmap. Pixels, origin top-left; colours 0x00BBGGRR, low 24 bits used.
#pragma once

#include <windows.h>

#include <cstdint>

#include "draw/surface.h"
#include "draw/win32/bitmap_pixels.h"

// Turns a child "STATIC" control into the graphic control: it keeps a picture of its client size
// in the dialog-face colour, paints from it, keeps the keyboard focus and ignores every key.
void MakeGraphicControl(HWND control);
// Follows a change of the system's dialog-face colour: the control's background, and every pixel
// of its picture in the old one (the margins, what no maze covers), take the new colour.
void FollowFaceColor();

// Makes the control's picture the current target. Anything but a graphic control is run-time
// error 5 and leaves no target attached.
void AttachSurface(HWND window, int controlId, bool deferred);
// Makes a memory bitmap the current target (always deferred); anything else is run-time error 5.
void AttachSurface(MemoryBitmap bitmap);

// Copies the control's rectangle, both corners included, to (x, y) of the target; cuts overflow.
void CopyArea(HWND window, int controlId, int x1, int y1, int x2, int y2, int x, int y);
// Scales the control's rectangle onto the printer page rectangle, all corners included, without
// smoothing. False when nothing could be put on the page.
bool StretchToPage(HDC printer, HWND window, int controlId, int x1, int y1, int x2, int y2, int px1,
                   int py1, int px2, int py2);
// A new memory bitmap of width x height, content undefined, or nullptr on failure. The draw
// module owns it; it lives until the next call.
MemoryBitmap NewMemoryBitmap(int width, int height);
// The control's client size.
SIZE SurfaceClientSize(HWND window, int controlId);

// The pixels of a memory bitmap; no pixels for anything but a 32-bit DIB section.
PicturePixels BitmapPixels(MemoryBitmap bitmap);
// The pixels of the graphic control's picture; no pixels for anything but the graphic control.
PicturePixels ControlPixels(HWND window, int controlId);
