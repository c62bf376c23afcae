// The Tahoma font both the toolbar's labels and the printed heading are set in.
#pragma once

#include <windows.h>

// Tahoma of that many points at dpi dots per inch (its em height, rounded to whole pixels), of
// that weight, upright, neither underlined nor struck out, ANSI, default pitch and family.
HFONT CreateTahomaFont(int points, int dpi, int weight);
