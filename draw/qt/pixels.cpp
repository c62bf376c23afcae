#include "draw/qt/pixels.h"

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
    for (; k < count && reinterpret_cast<uintptr_t>(to + k) % 16 != 0; ++k)
        to[k] = from[k];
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

PixelView ViewOf(QImage& image) {
    if (image.isNull() || image.depth() != 32) return {};
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

PixelView SubView(const PixelView& view, const QRect& area) {
    const QRect cut = area & QRect(0, 0, view.width, view.height);
    if (view.bits == nullptr || cut.isEmpty()) return {};
    return {view.row(cut.y()) + cut.x(), view.stride, cut.width(), cut.height()};
}

void FillPixels(const PixelView& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb rgb) {
    if (view.bits == nullptr) return;
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, view.width);
    y2 = std::min<int64_t>(y2, view.height);
    if (x1 >= x2 || y1 >= y2) return;
    for (int64_t y = y1; y < y2; ++y)
        std::fill(view.row(y) + x1, view.row(y) + x2, rgb);
}

void StreamRows(const PixelView& view, const uint32_t* line) {
    if (view.bits == nullptr) return;
    for (int64_t y = 0; y < view.height; ++y)
        StreamRow(view.row(y), line, view.width);
    FinishStreaming();
}

void StreamFill(const PixelView& view, QRgb rgb) {
    if (view.bits == nullptr || view.width <= 0) return;
    const std::vector<uint32_t> line(size_t(view.width), rgb);
    StreamRows(view, line.data());
}
