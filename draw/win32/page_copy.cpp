#include "draw/win32/page_copy.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

BITMAPINFO InfoOf(int width, int height, WORD bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // negative: top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// StretchDIBits reports failure as 0 or as GDI_ERROR, which is -1 once cast to int, so both have
// to be ruled out.
bool Copied(int lines) {
    return lines != 0 && lines != int(GDI_ERROR);
}

bool StretchDib32(HDC device, const PicturePixels& from, const PixelRect& s, const PixelRect& p) {
    // The rows of the whole DIB section, of which the picture may use the left part.
    const BITMAPINFO info = InfoOf(int(from.stride), -from.height, 32);
    return Copied(StretchDIBits(device, p.left, p.top, p.width, p.height, s.left, s.top, s.width,
                                s.height, from.bits, &info, DIB_RGB_COLORS, SRCCOPY));
}

// The source rectangle as 24-bit bottom-up rows, each padded to four bytes.
std::vector<uint8_t> Rows24(const PicturePixels& from, const PixelRect& s) {
    const size_t stride = (size_t(s.width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> rows(stride * size_t(s.height));
    for (int y = 0; y < s.height; ++y) {
        const uint32_t* pixel = from.row(s.top + y) + s.left;
        uint8_t* out = rows.data() + stride * size_t(s.height - 1 - y);
        for (int x = 0; x < s.width; ++x, out += 3) {
            out[0] = uint8_t(pixel[x]);        // blue
            out[1] = uint8_t(pixel[x] >> 8);   // green
            out[2] = uint8_t(pixel[x] >> 16);  // red
        }
    }
    return rows;
}

bool StretchDib24(HDC device, const PicturePixels& from, const PixelRect& s, const PixelRect& p) {
    const std::vector<uint8_t> rows = Rows24(from, s);
    const BITMAPINFO info = InfoOf(s.width, s.height, 24);
    return Copied(StretchDIBits(device, p.left, p.top, p.width, p.height, 0, 0, s.width, s.height,
                                rows.data(), &info, DIB_RGB_COLORS, SRCCOPY));
}

// The source rectangle in a bitmap compatible with the device, stretched from a memory DC.
bool StretchFromMemory(HDC device, const PicturePixels& from, const PixelRect& s,
                       const PixelRect& p) {
    HDC memory = CreateCompatibleDC(device);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(device, s.width, s.height) : nullptr;
    bool copied = false;
    if (bitmap) {
        const std::vector<uint8_t> rows = Rows24(from, s);
        const BITMAPINFO info = InfoOf(s.width, s.height, 24);
        HGDIOBJ old = SelectObject(memory, bitmap);
        copied = SetDIBits(memory, bitmap, 0, UINT(s.height), rows.data(), &info, DIB_RGB_COLORS) ==
                     s.height &&
                 StretchBlt(device, p.left, p.top, p.width, p.height, memory, 0, 0, s.width,
                            s.height, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    if (memory) DeleteDC(memory);
    return copied;
}

}  // namespace

PageCopy FirstPageCopy(int rasterCaps) {
    return rasterCaps & RC_STRETCHDIB ? PageCopy::StretchDib32 : PageCopy::StretchBlt;
}

bool CopyToPage(HDC device, const PicturePixels& from, const PixelRect& source,
                const PixelRect& page, PageCopy way) {
    if (!from.bits || !device) return false;
    // GDI may batch its drawing, so pending operations must reach the DIB section before its
    // pixels are read directly.
    GdiFlush();
    SetStretchBltMode(device, COLORONCOLOR);  // whole pixels, no smoothing between cells
    switch (way) {
        case PageCopy::StretchDib32:
            return StretchDib32(device, from, source, page);
        case PageCopy::StretchDib24:
            return StretchDib24(device, from, source, page);
        case PageCopy::StretchBlt:
            return StretchFromMemory(device, from, source, page);
    }
    return false;
}

bool CopyToPageAnyWay(HDC device, const PicturePixels& from, const PixelRect& source,
                      const PixelRect& page) {
    // Counts upwards through PageCopy, so the enumerators' order is the fallback order and
    // StretchBlt must stay last. Without RC_STRETCHDIB the loop starts there and makes a single
    // attempt.
    for (int way = int(FirstPageCopy(GetDeviceCaps(device, RASTERCAPS)));
         way <= int(PageCopy::StretchBlt); ++way)
        if (CopyToPage(device, from, source, page, PageCopy(way))) return true;
    return false;
}
