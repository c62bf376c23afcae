// Where the surface picture goes on the printed page: a pure computation.
#pragma once

#include <cstdint>
#include <optional>

// The image rectangle on the page in printer pixels: top-left (x, y), size width x height.
struct PrintLayout {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    bool operator==(const PrintLayout&) const = default;
};

// Scales a w x h picture as large as a pw x ph printable area allows, proportions kept, and
// centres it; every value rounded half to even. Empty when a size is not positive.
std::optional<PrintLayout> ComputePrintLayout(int32_t w, int32_t h, int32_t pw, int32_t ph);
