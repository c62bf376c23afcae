// Raw access to 32-bit pictures, the same on every platform: a view of words, row by row, and
// the fills and row copies that write each pixel once.
#pragma once

#include <cstddef>
#include <cstdint>

// A writable view of a 32-bit picture (one word a pixel). No bits means nothing to draw on.
struct PixelView {
    uint32_t* bits = nullptr;
    ptrdiff_t stride = 0;  // words from one row to the next, at least width
    int width = 0;
    int height = 0;

    uint32_t* row(int64_t y) const { return bits + y * stride; }
};

// The part of view from (x, y) on, width x height, cut to the view, with (x, y) as its pixel
// (0, 0); a view without bits when nothing is left.
PixelView SubView(const PixelView& view, int64_t x, int64_t y, int64_t width, int64_t height);

// Fills x1..x2-1 by y1..y2-1, cut to the view; an empty or inverted range fills nothing.
void FillPixels(const PixelView& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                uint32_t word);

// How rows are written: streamed past the cache, for a large picture that is not read again
// soon (most of the cost of writing it is otherwise reading it into the cache first), or through
// the cache, for a small one that is read again at once.
enum class RowWrites { Streamed, Cached };

// Copies line (view.width pixels) into every row of view. The rows are written with streaming
// stores.
void StreamRows(const PixelView& view, const uint32_t* line);
// Copies line into every row of view the way writes says.
void CopyRows(const PixelView& view, const uint32_t* line, RowWrites writes);

// Fills the whole view with word the same way.
void StreamFill(const PixelView& view, uint32_t word);
