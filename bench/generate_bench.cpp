// Generation speed, against a plain depth-first maze on the same grid as the yardstick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/random.h"

namespace {
const std::vector<std::pair<int64_t, int64_t>> MazeSizes = {{37, 27},   {197, 137},  {381, 189},
                                                            {765, 417}, {1535, 849}, {3071, 1727}};

void SizeArgs(benchmark::internal::Benchmark* b) {
    for (const auto& [x, y] : MazeSizes)
        b->Args({x, y});
    b->ArgNames({"", ""})->Unit(benchmark::kMillisecond);
}

void PrepareGrid(const benchmark::State& state) {
    MazeX = static_cast<int32_t>(state.range(0));
    MazeY = static_cast<int32_t>(state.range(1));
    SetUpGrid();
}

// Random draws one generation made: the source is stepped from its seeded state until it
// reaches the state the generation left.
int64_t DrawsOf(float seed) {
    GenerateWithSeed(seed);
    const RandomSource after = Random;
    SeedRandom(seed);
    int64_t draws = 0;
    while (std::memcmp(Random.s, after.s, sizeof after.s) != 0) {
        Random.next();
        ++draws;
    }
    return draws;
}

void BM_GENERATE(benchmark::State& state) {
    PrepareGrid(state);
    float seed = 1.0f;
    for (auto _ : state) {
        GenerateWithSeed(seed += 1.0f);
        benchmark::DoNotOptimize(MazeGrid.cells.data());
    }
    // Two draws a probe and one a refill: the probing is what grows with the size.
    const double rooms = double(MazeX - 1) * double(MazeY - 1) / 4.0;
    int64_t draws = 0;
    for (float s : {1.5f, 2.5f, 3.5f})
        draws += DrawsOf(s);
    state.counters["draws_per_room"] = double(draws) / 3.0 / rooms;
}

// Recursive backtracker with an explicit stack, the usual fast way to carve a perfect maze: the
// same 32-bit grid, the neighbour test inline and the stack's memory kept between runs.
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

void BM_BACKTRACKER(benchmark::State& state) {
    PrepareGrid(state);
    std::vector<std::pair<int32_t, int32_t>> stack;
    stack.reserve(size_t(MazeX) * size_t(MazeY) / 4 + 1);
    float seed = 1.0f;
    for (auto _ : state) {
        Backtrack(seed += 1.0f, stack);
        benchmark::DoNotOptimize(MazeGrid.cells.data());
    }
}
}  // namespace

BENCHMARK(BM_GENERATE)->Name("GENERATE")->Apply(SizeArgs);
BENCHMARK(BM_BACKTRACKER)->Name("BACKTRACKER")->Apply(SizeArgs);
