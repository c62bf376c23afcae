#include "draw/win32/picture.h"

#include <algorithm>
#include <cstring>

Picture NewPicture(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return {};
    }
    return {bitmap, {static_cast<uint32_t*>(bits), width, width, height}, width, height};
}

Picture ResizedPicture(const Picture& old, int width, int height, uint32_t background) {
    Picture resized = NewPicture(width, height);
    if (!resized.bitmap) return resized;
    GdiFlush();  // GDI may still be drawing into the old picture
    const bool any = old.pixels.first != nullptr;
    const int keptWidth = any ? std::min(old.width, resized.width) : 0;
    const int keptHeight = any ? std::min(old.height, resized.height) : 0;
    for (int y = 0; y < keptHeight; ++y)
        std::memcpy(resized.pixels.row(y), old.pixels.row(y), size_t(keptWidth) * 4);
    FillPixels(resized.pixels, keptWidth, 0, resized.width, keptHeight, background);
    FillPixels(resized.pixels, 0, keptHeight, resized.width, resized.height, background);
    return resized;
}

void FreePicture(Picture& picture) {
    if (picture.bitmap) DeleteObject(picture.bitmap);
    picture = {};
}

void FillPixels(const PicturePixels& pixels, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                uint32_t pixel) {
    if (!pixels.first) return;
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, pixels.width);
    y2 = std::min<int64_t>(y2, pixels.height);
    if (x1 >= x2 || y1 >= y2) return;
    for (int64_t y = y1; y < y2; ++y)
        std::fill(pixels.row(int(y)) + x1, pixels.row(int(y)) + x2, pixel);
}
