// How much memory a control's picture keeps, the same rule on every platform: it grows with
// headroom, so that a border drag reallocates rarely, and is given back when it holds far more
// than the picture needs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "maze/maze_state.h"

// A picture's memory in pixels a side.
struct PictureExtent {
    int width = 0;
    int height = 0;
};

// Beyond this many pixels a side, new memory gets no headroom.
inline constexpr int64_t PictureHeadroomLimit = 32768;

inline size_t BytesOf(PictureExtent extent) {
    return size_t(std::max(extent.width, 0)) * size_t(std::max(extent.height, 0)) * 4;
}

// Memory of capacity is large enough for a picture of size, and not far larger: a window shrunk
// well below the memory's size gives it back.
inline bool CapacityFits(PictureExtent capacity, PictureExtent size) {
    return size.width <= capacity.width && size.height <= capacity.height &&
           !HoldsFarMore(BytesOf(capacity), BytesOf(size));
}

// Half as much again as before on a side that must grow.
inline int GrownSide(int old, int wanted) {
    if (wanted <= old) return old;
    const int64_t grown = std::min<int64_t>(int64_t(old) + old / 2, PictureHeadroomLimit);
    return static_cast<int>(std::max<int64_t>(wanted, grown));
}

// The capacity for new memory for size, after old: room to grow, unless old was far too large.
inline PictureExtent NewCapacity(PictureExtent old, PictureExtent size) {
    if (HoldsFarMore(BytesOf(old), BytesOf(size))) return size;
    return {GrownSide(old.width, size.width), GrownSide(old.height, size.height)};
}
