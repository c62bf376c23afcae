// Generation speed, against a plain depth-first maze of the same cells as the yardstick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/random.h"
#include "yardsticks.h"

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
    while (Random.state != after.state) {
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

// The yardstick: a plain depth-first maze of the same cells.
void BM_PLAINMAZE(benchmark::State& state) {
    PlainMaze maze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(maze.carve());
}
}  // namespace

BENCHMARK(BM_GENERATE)->Name("GENERATE")->Apply(SizeArgs);
BENCHMARK(BM_PLAINMAZE)->Name("PLAINMAZE")->Apply(SizeArgs);
