// One axis of a copy between pictures, cut to both pictures: a pure computation.
#pragma once

#include <algorithm>
#include <cstdint>

// Source pixels first..last, both included; empty when first > last.
struct Span {
    int64_t first, last;
};

// The source span first..last cut to the source's extent and, with the target placed at offset
// from the source, to the target's extent.
inline Span CutSpan(int64_t first, int64_t last, int64_t sourceExtent, int64_t offset,
                    int64_t targetExtent) {
    first = std::max({first, int64_t(0), -offset});
    last = std::min({last, sourceExtent - 1, targetExtent - 1 - offset});
    return {first, last};
}
