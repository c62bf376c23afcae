#include "output/print_layout.h"

#include <algorithm>

#include "maze/fit.h"

std::optional<PixelRect> ComputePrintLayout(int32_t w, int32_t h, int32_t pw, int32_t ph) {
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return std::nullopt;
    // Screen pixels per printer pixel.
    const double s = std::max(double(w) / pw, double(h) / ph);
    const int32_t width = RoundHalfEven(w / s);
    const int32_t height = RoundHalfEven(h / s);
    return PixelRect{RoundHalfEven((double(pw) - width) / 2),
                     RoundHalfEven((double(ph) - height) / 2), width, height};
}
