// The printed heading's font on Windows.
#pragma once

#include <windows.h>

// Tahoma 12 points bold at the printer's vertical resolution; nothing when it cannot be made.
HFONT HeadingFont(HDC printer);
