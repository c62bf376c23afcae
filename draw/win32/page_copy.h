// Putting a picture's rectangle on a printer page, scaled without smoothing, in whichever way
// the printer's driver can take it.
#pragma once

#include <windows.h>

#include "core/pixel_geometry.h"
#include "draw/win32/bitmap_pixels.h"

// The ways a picture reaches the page, best first.
enum class PageCopy {
    StretchDib32,  // StretchDIBits of the 32-bit top-down picture itself
    StretchDib24,  // StretchDIBits of a 24-bit bottom-up copy, for drivers that refuse 32 bits
    StretchBlt,    // StretchBlt from a memory DC, for drivers without RC_STRETCHDIB
};

// The first way worth trying on a device with these raster capabilities (RASTERCAPS).
PageCopy FirstPageCopy(int rasterCaps);

// Copies the source rectangle (inside the pixels) onto
// the device rectangle in one way; false when the device took nothing.
bool CopyToPage(HDC device, const PicturePixels& from, const PixelRect& source,
                const PixelRect& page, PageCopy way);

// Copies as CopyToPage, starting with FirstPageCopy and falling back to the next way while the
// device takes nothing; false when no way worked.
bool CopyToPageAnyWay(HDC device, const PicturePixels& from, const PixelRect& source,
                      const PixelRect& page);
