#include "output/win32/heading_font.h"

#include "draw/win32/tahoma_font.h"
#include "output/print_heading.h"

HFONT HeadingFont(HDC printer) {
    return CreateTahomaFont(HeadingPoints, GetDeviceCaps(printer, LOGPIXELSY), FW_BOLD);
}
