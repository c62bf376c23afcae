// The graphic surface operations that portable code calls. Each platform's draw folder defines
// them; draw/qt/graphic_surface.h adds the ones that take the platform's own types.
#pragma once

#include <cstdint>

#include "core/pixel_geometry.h"

// Fills the whole target with its background colour (the control's dialog-face colour).
void ClearSurface();
// A solid box over x1..x2-1, y1..y2-1 with a one-pixel border.
void FillBox(int x1, int y1, int x2, int y2, int32_t borderColor, int32_t fillColor);
// Repaints the whole attached control from its picture at once.
void RefreshSurface();
// Resizes the attached control (each side at least 1), keeping its position; the picture keeps
// its top-left overlap and the new area takes the background colour.
void SetSurfaceClientSize(int width, int height);

// The main window's client size.
PixelSize MainWindowClientSize();
// A size given in pixels of a 96-dpi screen (the toolbar band, a cell) in the pixels the main
// window and the surface are measured in: scaled by the window's resolution where the program
// scales for itself, unchanged where the toolkit does.
int32_t ScaledPixels(int32_t pixels);
