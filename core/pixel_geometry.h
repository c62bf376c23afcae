// Sizes and rectangles in pixels, of a screen, a window, a picture or a page.
#pragma once

#include <cstdint>

struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

// A rectangle by its top-left corner and its size.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};
