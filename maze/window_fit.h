// Keeps the maze matched to the main window's client area.
#pragma once

// Sizes the surface to the client area below the toolbar band and, unless locked, fits the grid,
// generates a new maze and draws it.
void RESIZEWINDOW();
