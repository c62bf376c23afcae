#include "draw/win32/tahoma_font.h"

#include "maze/fit.h"

HFONT CreateTahomaFont(int points, int dpi, int weight) {
    // A negative height asks for that em height rather than the cell height.
    const int height = -RoundHalfEven(dpi * double(points) / 72.0);
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}
