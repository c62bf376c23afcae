// The clipboard's device-independent bitmap bytes: a pure computation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Size of the bitmap information header that starts a DIB block.
inline constexpr uint32_t DibHeaderSize = 40;
// Size of the file header that turns a DIB block into a .bmp file.
inline constexpr uint32_t BmpFileHeaderSize = 14;

// A 32-bit DIB block: the 40-byte header, then the pixels bottom row first, four bytes each
// (blue, green, red, 0xFF). `pixels` holds height rows of width values 0x??RRGGBB, top row
// first, each row `stride` values after the one before. Returns an empty block when the pixels
// do not cover that.
std::vector<uint8_t> DibBlock(int32_t width, int32_t height, std::span<const uint32_t> pixels,
                              size_t stride);

// A .bmp file: the 14-byte file header followed by the DIB block.
std::vector<uint8_t> BmpFile(std::span<const uint8_t> dib);
