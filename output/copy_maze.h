// The maze picture on the clipboard.
#pragma once

// Puts the maze cells, without the surface's margins, on the clipboard as a bitmap.
void COPYMAZE();
