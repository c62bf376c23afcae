// Painting the maze onto the graphic surface.
#pragma once

// Clears the surface, paints every cell and the entrance and exit markers, refreshes once and
// rewrites the main window's caption.
void DRAWMAZE();
