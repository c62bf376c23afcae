/*
 * Carves mazes by depth-first backtracking and times plain memory fills, giving benchmarks a
 * floor. A maze keeps its buffers and random state between runs. The timed fill writes the same
 * words twice, so they end up holding the streamed value.
 */
#include "yardsticks.h"

#include <chrono>
#include <cstring>

#include <benchmark/benchmark.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

PlainMaze::PlainMaze(int x, int y)
    : cellsX(x), cellsY(y), grid(size_t(x + 2) * size_t(y + 2)), stack(grid.size()) {}

int32_t PlainMaze::carve() {
    std::memset(grid.data(), 0, grid.size() * sizeof(int32_t));
    const int stride = cellsX + 2;
    int sp = 0;
    const int start = 2 * stride + 2;
    grid[start] = 1;
    stack[sp++] = start;
    // Rooms lie two cells apart, so d[j] / 2 reaches the wall between them.
    const int d[4] = {-2, 2, -2 * stride, 2 * stride};
    uint64_t s = state;
    while (sp) {
        const int c = stack[sp - 1];
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        const int k = int(s & 3);
        bool moved = false;
        for (int i = 0; i < 4 && !moved; ++i) {
            const int j = (k + i) & 3, nc = c + d[j], nx = nc % stride, ny = nc / stride;
            // With cellsX 37 the stride is 39 and rooms span columns 2 to 36; stepping out lands
            // on 0 or 38, still inside the row.
            if (nx >= 2 && nx <= cellsX - 1 && ny >= 2 && ny <= cellsY - 1 && !grid[nc]) {
                grid[c + d[j] / 2] = 1;
                grid[nc] = 1;
                stack[sp++] = nc;
                moved = true;
            }
        }
        if (!moved) --sp;
    }
    state = s;
    return grid[start];
}

void StreamingFill(uint32_t* words, size_t count, uint32_t value) {
    size_t k = 0;
#if defined(__SSE2__)
    // The streaming store needs 16-byte alignment, so leading words are written singly.
    for (; k < count && reinterpret_cast<uintptr_t>(words + k) % 16 != 0; ++k)
        words[k] = value;
    const __m128i four = _mm_set1_epi32(int(value));
    for (; k + 4 <= count; k += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(words + k), four);
    // Streaming stores are weakly ordered; the fence completes them before later stores.
    _mm_sfence();
#endif
    for (; k < count; ++k)
        words[k] = value;
}

double FillFloorSeconds(uint32_t* words, size_t count, uint32_t value) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    std::memset(words, int(value & 0xFF), count * 4);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    StreamingFill(words, count, value);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    return std::chrono::duration<double>(std::min(t1 - t0, t2 - t1)).count();
}
