/*
 * Cuts, fills and copies rows in 32-bit pixel views that borrow their memory. StreamFill builds
 * one row of the word and StreamRows repeats it down the view; CopyRows chooses between that path
 * and a plain memcpy.
 */
#include "draw/pixel_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
void StreamRow(uint32_t* to, const uint32_t* from, int64_t count) {
#if defined(__SSE2__)
    int64_t k = 0;
    // The streaming store faults unless its address is a multiple of 16, so single pixels go
    // first: from an address 4 past such a multiple, three of them.
    for (; k < count && reinterpret_cast<uintptr_t>(to + k) % 16 != 0; ++k)
        to[k] = from[k];
    // Only the target is aligned by now, so the source needs the unaligned load.
    for (; k + 4 <= count; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + k), four);
    }
    for (; k < count; ++k)
        to[k] = from[k];
#else
    std::memcpy(to, from, size_t(count) * 4);
#endif
}

// Makes the streamed rows visible in order with every later store.
void FinishStreaming() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}
}  // namespace

PixelView SubView(const PixelView& view, int64_t x, int64_t y, int64_t width, int64_t height) {
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    // The end counts from the uncut x: x = -3 with width 10 leaves columns 0 to 6.
    const int64_t right = std::min<int64_t>(x + width, view.width);
    const int64_t bottom = std::min<int64_t>(y + height, view.height);
    if (view.bits == nullptr || left >= right || top >= bottom) return {};
    // The part shares the view's memory and keeps its stride, so its rows stay a full picture row
    // apart.
    return {view.row(top) + left, view.stride, int(right - left), int(bottom - top)};
}

void FillPixels(const PixelView& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                uint32_t word) {
    if (view.bits == nullptr) return;
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, view.width);
    y2 = std::min<int64_t>(y2, view.height);
    if (x1 >= x2 || y1 >= y2) return;
    for (int64_t y = y1; y < y2; ++y)
        std::fill(view.row(y) + x1, view.row(y) + x2, word);
}

void StreamRows(const PixelView& view, const uint32_t* line) {
    if (view.bits == nullptr) return;
    for (int64_t y = 0; y < view.height; ++y)
        StreamRow(view.row(y), line, view.width);
    // One fence after the last row covers them all.
    FinishStreaming();
}

void CopyRows(const PixelView& view, const uint32_t* line, RowWrites writes) {
    if (writes == RowWrites::Streamed) {
        StreamRows(view, line);
        return;
    }
    if (view.bits == nullptr) return;
    for (int64_t y = 0; y < view.height; ++y)
        std::memcpy(view.row(y), line, size_t(view.width) * 4);
}

void StreamFill(const PixelView& view, uint32_t word) {
    // A negative width turned into size_t would ask for an enormous row, so it is refused first.
    if (view.bits == nullptr || view.width <= 0) return;
    const std::vector<uint32_t> line(size_t(view.width), word);
    StreamRows(view, line.data());
}
