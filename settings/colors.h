// Process-wide colours, 0x00BBGGRR in signed 32-bit integers (red in the low byte).
#pragma once

#include <array>
#include <cstdint>

extern int32_t WallColor;
extern int32_t BGColor;
extern int32_t StartColor;
extern int32_t StopColor;

// The colour dialog's sixteen custom colours, edited in place and persisted.
extern std::array<int32_t, 16> CustomColors;

// The opaque pixel 0xFFRRGGBB (Qt's QRgb) of a colour; only the low 24 bits count, and the stored
// value is not changed.
inline constexpr uint32_t RgbOfColor(int32_t color) {
    const auto c = static_cast<uint32_t>(color);
    return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

// The colour of a pixel, red in the low byte.
inline constexpr int32_t ColorOfRgb(uint32_t rgb) {
    return static_cast<int32_t>((rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16);
}

inline constexpr int32_t DefaultWallColor = 0xFF0000;   // blue
inline constexpr int32_t DefaultBGColor = 0x00FFFF;     // yellow
inline constexpr int32_t DefaultStartColor = 0x00FF00;  // green
inline constexpr int32_t DefaultStopColor = 0x0000FF;   // red
