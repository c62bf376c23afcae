#include "yardsticks.h"

#include <algorithm>
#include <array>

#include "maze/maze_state.h"
#include "maze/random.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void Backtrack(float seed, std::vector<std::pair<int32_t, int32_t>>& stack) {
    SeedRandom(seed);
    std::fill(MazeGrid.cells.begin(), MazeGrid.cells.end(), 0);
    constexpr std::array<Step, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    int32_t* cells = MazeGrid.cells.data();
    const int32_t mazeX = MazeX, mazeY = MazeY;
    const size_t stride = size_t(mazeX) + 1;
    auto isFree = [&](int32_t x, int32_t y) {
        return x < mazeX && x > 1 && y < mazeY && y > 1 && cells[size_t(y) * stride + x] == 0;
    };
    stack.clear();
    stack.emplace_back(2, 2);
    cells[2 * stride + 2] = 1;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        int free[4], count = 0;
        for (int i = 0; i < 4; ++i)
            if (isFree(x + 2 * steps[i].dx, y + 2 * steps[i].dy)) free[count++] = i;
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const Step d = steps[free[static_cast<int>(NextRandom() * count)]];
        cells[size_t(y + d.dy) * stride + size_t(x + d.dx)] = 1;
        cells[size_t(y + 2 * d.dy) * stride + size_t(x + 2 * d.dx)] = 1;
        stack.emplace_back(x + 2 * d.dx, y + 2 * d.dy);
    }
}

void StreamingFill(uint32_t* words, size_t count, uint32_t value) {
    size_t k = 0;
#if defined(__SSE2__)
    for (; k < count && reinterpret_cast<uintptr_t>(words + k) % 16 != 0; ++k)
        words[k] = value;
    const __m128i four = _mm_set1_epi32(int(value));
    for (; k + 4 <= count; k += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(words + k), four);
    _mm_sfence();
#endif
    for (; k < count; ++k)
        words[k] = value;
}
