// Drawing speed: DRAWMAZE against a plain memset of the same picture, and one whole unlocked
// window fit (surface resize, fit, grid, GENERATE, DRAWMAZE) as a border drag makes them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/draw_maze.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "settings/colors.h"

namespace {
// Widgets need an application; headless unless a platform was chosen.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "tarnel_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
}

// A hidden main window of the given client size with the surface attached below the band.
struct BenchWindow {
    std::unique_ptr<QWidget> window;
    SurfaceWidget* surface = nullptr;

    BenchWindow(int width, int height) {
        EnsureApplication();
        window = std::make_unique<QWidget>();
        window->resize(width, height);
        surface = new SurfaceWidget(window.get(), ID_GRAPHIC);
        surface->move(0, ToolbarBand);
        MainWindow = window.get();
        AttachSurface(window.get(), ID_GRAPHIC, true);
        WallColor = DefaultWallColor;
        BGColor = DefaultBGColor;
        StartColor = DefaultStartColor;
        StopColor = DefaultStopColor;
        LockSize = 0;
    }
    ~BenchWindow() { MainWindow = nullptr; }
};

// A surface of W x H (ranges 1 and 2) holding the maze that fits it at cell size range 0.
void PrepareSurface(const benchmark::State& state) {
    const auto width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    SetSurfaceClientSize(width, height);
    WallSize = static_cast<int32_t>(state.range(0));
    const MazeSize size = FitMazeSize(width, height, WallSize);
    MazeX = size.x;
    MazeY = size.y;
    RecreateGrid();
    GenerateWithSeed(1.5f);
}

void BM_DRAWMAZE(benchmark::State& state) {
    BenchWindow w(400, 400);
    PrepareSurface(state);
    for (auto _ : state) {
        DRAWMAZE();
        benchmark::DoNotOptimize(w.surface->picture().constBits());
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(MazeX) * MazeY;
    state.SetBytesProcessed(state.iterations() * w.surface->picture().sizeInBytes());
}

// The floor for painting a picture: writing all its bytes once.
void BM_MEMSET(benchmark::State& state) {
    BenchWindow w(400, 400);
    SetSurfaceClientSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage& picture = w.surface->picture();
    int value = 0;
    for (auto _ : state) {
        std::memset(picture.bits(), ++value & 0xFF, size_t(picture.sizeInBytes()));
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}

// One step of a border drag: the client area alternates between W x H and 10 pixels less.
void BM_RESIZESTEP(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    BenchWindow w(width, height);
    WallSize = static_cast<int32_t>(state.range(0));
    RESIZEWINDOW();  // the first fit gives the picture its memory
    bool smaller = false;
    for (auto _ : state) {
        smaller = !smaller;
        MainWindow->resize(smaller ? width - 10 : width, smaller ? height - 10 : height);
        RESIZEWINDOW();
        benchmark::DoNotOptimize(w.surface->picture().constBits());
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(MazeX) * MazeY;
}
}  // namespace

BENCHMARK(BM_DRAWMAZE)
    ->Name("DRAWMAZE")
    ->Args({5, 3840, 2100})
    ->Args({10, 3840, 2100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MEMSET)->Name("MEMSET")->Args({3840, 2100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RESIZESTEP)
    ->Name("RESIZESTEP")
    ->Args({5, 3840, 2160})
    ->Args({10, 3840, 2160})
    ->Unit(benchmark::kMillisecond);
