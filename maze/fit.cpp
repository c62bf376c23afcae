/*
 * Works out sizes in double and brings them back to int32_t through RoundHalfEven, which clamps
 * results outside the range.
 */
#include "maze/fit.h"

#include <cmath>
#include <limits>

int32_t RoundHalfEven(double value) {
    // nearbyint rounds halves to even under the default rounding mode.
    const double rounded = std::nearbyint(value);
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // Negating the comparison catches NaN, which would otherwise reach a cast with undefined
    // behaviour.
    if (!(rounded >= lo)) return std::numeric_limits<int32_t>::min();  // NaN too
    if (rounded > hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

int32_t OddAtLeastThree(int32_t size) {
    if (size < 3) return 3;
    if (size % 2 == 0) --size;
    return size;
}

MazeSize FitMazeSize(int32_t width, int32_t height, int32_t wallSize, int32_t band) {
    const double cell = wallSize;
    const double availableWidth = double(width) - 2.0 * cell;
    const double availableHeight = double(height) - 2.0 * cell - band;
    // At 800 x 600 with cells of 10 and a band of 60, 78 by 52 cells fit, giving a maze of 77 x
    // 51.
    return {OddAtLeastThree(RoundHalfEven(availableWidth / cell)),
            OddAtLeastThree(RoundHalfEven(availableHeight / cell))};
}

int32_t ScaledToDpi(int32_t pixels, int32_t dpi) {
    return RoundHalfEven(double(pixels) * dpi / 96.0);
}
