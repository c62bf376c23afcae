// The maze size that fits a client area: a pure computation.
#pragma once

#include <cstdint>

struct MazeSize {
    int32_t x;
    int32_t y;
    bool operator==(const MazeSize&) const = default;
};

// Height of the band at the top of the client area kept for the toolbar.
inline constexpr int32_t ToolbarBand = 60;

// Rounds to the nearest integer, a half going to the even neighbour.
int32_t RoundHalfEven(double value);

// Makes a maze dimension odd (an even one is decreased by 1) and at least 3.
int32_t OddAtLeastThree(int32_t size);

// The maze size for a client area of width x height pixels at cells of wallSize (>= 1) pixels,
// below a toolbar band of band pixels.
MazeSize FitMazeSize(int32_t width, int32_t height, int32_t wallSize, int32_t band = ToolbarBand);

// The pixels at a resolution of dpi dots per inch of a size given in pixels at 96 dpi, rounded
// to the nearest integer, a half to the even one: 10 at 144 dpi is 15, 5 is 8 and 7 is 10.
int32_t ScaledToDpi(int32_t pixels, int32_t dpi);
