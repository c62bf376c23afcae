// Where the surface picture goes on the printed page: a pure computation.
#pragma once

#include <cstdint>
#include <optional>

#include "core/pixel_geometry.h"

// The rectangle in printer pixels a w x h picture takes on a pw x ph printable area: as large as
// the area allows, proportions kept, centred; every value rounded half to even. Empty when a size
// is not positive.
std::optional<PixelRect> ComputePrintLayout(int32_t w, int32_t h, int32_t pw, int32_t ph);
