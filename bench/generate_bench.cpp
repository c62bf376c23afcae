// Generation speed, against a plain depth-first maze on the same grid as the yardstick.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/random.h"

namespace {
const std::vector<std::pair<int64_t, int64_t>> MazeSizes = {
    {37, 27}, {197, 137}, {381, 189}, {765, 405}, {1535, 863}};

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

void BM_GENERATE(benchmark::State& state) {
    PrepareGrid(state);
    float seed = 1.0f;
    int64_t probes = 0, runs = 0;
    for (auto _ : state) {
        GenerateWithSeed(seed += 1.0f);
        probes += LastProbeCount;
        ++runs;
        benchmark::DoNotOptimize(MazeGrid.cells.data());
    }
    const double rooms = double(MazeX - 1) * double(MazeY - 1) / 4.0;
    state.counters["probes_per_room"] = double(probes) / double(runs) / rooms;
}

// Recursive backtracker with an explicit stack: the usual fast way to carve a perfect maze.
void Backtrack(float seed) {
    SeedRandom(seed);
    std::fill(MazeGrid.cells.begin(), MazeGrid.cells.end(), 0);
    constexpr std::array<Step, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    std::vector<std::pair<int32_t, int32_t>> stack{{2, 2}};
    MazeGrid(2, 2) = 1;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        int free[4], count = 0;
        for (int i = 0; i < 4; ++i)
            if (ISFREE(x + 2 * steps[i].dx, y + 2 * steps[i].dy)) free[count++] = i;
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const Step d = steps[free[static_cast<int>(NextRandom() * count)]];
        MazeGrid(x + d.dx, y + d.dy) = 1;
        MazeGrid(x + 2 * d.dx, y + 2 * d.dy) = 1;
        stack.emplace_back(x + 2 * d.dx, y + 2 * d.dy);
    }
}

void BM_BACKTRACKER(benchmark::State& state) {
    PrepareGrid(state);
    float seed = 1.0f;
    for (auto _ : state) {
        Backtrack(seed += 1.0f);
        benchmark::DoNotOptimize(MazeGrid.cells.data());
    }
}
}  // namespace

BENCHMARK(BM_GENERATE)->Name("GENERATE")->Apply(SizeArgs);
BENCHMARK(BM_BACKTRACKER)->Name("BACKTRACKER")->Apply(SizeArgs);
