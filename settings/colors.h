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

inline constexpr int32_t DefaultWallColor = 0xFF0000;   // blue
inline constexpr int32_t DefaultBGColor = 0x00FFFF;     // yellow
inline constexpr int32_t DefaultStartColor = 0x00FF00;  // green
inline constexpr int32_t DefaultStopColor = 0x0000FF;   // red
