#include "draw/win32/picture.h"

#include <algorithm>
#include <cstring>

namespace {
// A DIB section of capacity, its picture of width x height in its top-left corner.
Picture NewPictureWithin(PictureExtent capacity, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = capacity.width;
    info.bmiHeader.biHeight = -capacity.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return {};
    }
    return {bitmap,
            {static_cast<uint32_t*>(bits), capacity.width, width, height},
            width,
            height,
            capacity};
}

// Gives the picture's pixels the new size within its DIB section; fills what lies outside the
// kept top-left area with background.
void Reframe(Picture& picture, int width, int height, int keptWidth, int keptHeight,
             uint32_t background) {
    picture.width = picture.pixels.width = width;
    picture.height = picture.pixels.height = height;
    FillPixels(picture.pixels, keptWidth, 0, width, keptHeight, background);
    FillPixels(picture.pixels, 0, keptHeight, width, height, background);
}
}  // namespace

Picture NewPicture(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    return NewPictureWithin({width, height}, width, height);
}

bool ResizePicture(Picture& picture, int width, int height, uint32_t background) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool any = picture.pixels.bits != nullptr;
    const int keptWidth = any ? std::min(picture.width, width) : 0;
    const int keptHeight = any ? std::min(picture.height, height) : 0;
    GdiFlush();  // GDI may still be drawing into the picture
    if (any && CapacityFits(picture.capacity, {width, height})) {
        // Same section, same rows: the overlap is already in place.
        Reframe(picture, width, height, keptWidth, keptHeight, background);
        return true;
    }
    Picture resized =
        NewPictureWithin(NewCapacity(picture.capacity, {width, height}), width, height);
    if (!resized.bitmap) return false;
    for (int y = 0; y < keptHeight; ++y)
        std::memcpy(resized.pixels.row(y), picture.pixels.row(y), size_t(keptWidth) * 4);
    Reframe(resized, width, height, keptWidth, keptHeight, background);
    FreePicture(picture);
    picture = resized;
    return true;
}

void FreePicture(Picture& picture) {
    if (picture.bitmap) DeleteObject(picture.bitmap);
    picture = {};
}

void ReplacePixels(const PicturePixels& pixels, uint32_t from, uint32_t to) {
    if (!pixels.bits) return;
    for (int y = 0; y < pixels.height; ++y)
        for (uint32_t* pixel = pixels.row(y); pixel != pixels.row(y) + pixels.width; ++pixel)
            if ((*pixel & 0xFFFFFFu) == (from & 0xFFFFFFu)) *pixel = to;
}
