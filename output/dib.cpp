#include "output/dib.h"

#include <algorithm>
#include <cstdint>

namespace {

void PutLE(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// BITMAPINFOHEADER with no compression, no colour table and zero resolutions.
void PutInfoHeader(std::vector<uint8_t>& out, int32_t width, int32_t height) {
    PutLE(out, 0, DibHeaderSize, 4);
    PutLE(out, 4, static_cast<uint32_t>(width), 4);
    PutLE(out, 8, static_cast<uint32_t>(height), 4);  // positive: bottom row first
    PutLE(out, 12, 1, 2);                             // planes
    PutLE(out, 14, 32, 2);                            // bits per pixel
}

}  // namespace

std::vector<uint8_t> DibBlock(int32_t width, int32_t height, std::span<const uint32_t> pixels,
                              size_t stride) {
    if (width < 0 || height < 0 || stride < size_t(width)) return {};
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);
    size_t covered = 0, bytes = 0;
    if (h > 0 && (__builtin_mul_overflow(h - 1, stride, &covered) ||
                  __builtin_add_overflow(covered, w, &covered) || pixels.size() < covered))
        return {};
    // The file's header holds its size in 32 bits.
    if (__builtin_mul_overflow(4 * w, h, &bytes) ||
        bytes > UINT32_MAX - DibHeaderSize - BmpFileHeaderSize)
        return {};
    std::vector<uint8_t> out(DibHeaderSize + bytes, 0);
    PutInfoHeader(out, width, height);
    uint8_t* dst = out.data() + DibHeaderSize;
    for (size_t row = h; row-- > 0;) {
        for (const uint32_t rgb : pixels.subspan(row * stride, w)) {
            *dst++ = static_cast<uint8_t>(rgb);        // blue
            *dst++ = static_cast<uint8_t>(rgb >> 8);   // green
            *dst++ = static_cast<uint8_t>(rgb >> 16);  // red
            *dst++ = 0xFF;  // unused by the format; opaque for readers that take it as alpha
        }
    }
    return out;
}

std::vector<uint8_t> BmpFile(std::span<const uint8_t> dib) {
    std::vector<uint8_t> out(BmpFileHeaderSize + dib.size(), 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, static_cast<uint32_t>(out.size()), 4);
    PutLE(out, 10, BmpFileHeaderSize + DibHeaderSize, 4);  // offset of the pixels
    std::copy(dib.begin(), dib.end(), out.begin() + BmpFileHeaderSize);
    return out;
}
