// Drawing speed: DRAWMAZE against writing the same picture once, and one step of a border drag
// on a shown window (resize event, fit, grid, GENERATE, DRAWMAZE, paint and backing store)
// against the floor of that step: writing the picture once plus a plain depth-first maze.
//
// Headless (Qt's offscreen platform) but for RESIZESTEP, which needs a real X server: its step
// ends in the flush to the display, and the offscreen platform's backing store is another thing
// (bench/ratios.py runs it on an Xvfb of its own with QT_QPA_PLATFORM=xcb).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/draw_maze.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "settings/colors.h"
#include "yardsticks.h"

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

// The floor for painting a picture: writing all its bytes once, with streaming stores.
void BM_STREAMFILL(benchmark::State& state) {
    BenchWindow w(400, 400);
    SetSurfaceClientSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage& picture = w.surface->picture();
    uint32_t value = 0;
    for (auto _ : state) {
        StreamingFill(reinterpret_cast<uint32_t*>(picture.bits()),
                      size_t(picture.sizeInBytes()) / 4, ++value);
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}

// The floor for painting a picture: the faster of memset and streaming stores, both timed in
// every iteration.
void BM_FILLFLOOR(benchmark::State& state) {
    std::vector<uint32_t> picture(size_t(state.range(0)) * size_t(state.range(1)), 1);
    uint32_t value = 0;
    for (auto _ : state)
        state.SetIterationTime(FillFloorSeconds(picture.data(), picture.size(), ++value));
    state.SetBytesProcessed(state.iterations() * int64_t(picture.size()) * 4);
}

// The floor for one step of a border drag at W x H (ranges 1 and 2) and cell size range 0: the
// picture's bytes written once (the faster of memset and streaming stores) and a plain
// depth-first maze of the fitted size.
void BM_FLOOR(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    std::vector<uint32_t> picture(size_t(width) * size_t(height - ToolbarBand), 1);
    const MazeSize size = FitMazeSize(width, height, static_cast<int32_t>(state.range(0)));
    PlainMaze maze(size.x, size.y);
    uint32_t value = 0;
    for (auto _ : state) {
        const double fill = FillFloorSeconds(picture.data(), picture.size(), ++value);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(maze.carve());
        const std::chrono::duration<double> carve = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(fill + carve.count());
    }
    state.counters["cells"] = double(size.x) * size.y;
}

// A shown main window that fits the maze on every resize, as the program's window does, and
// counts the surface's paints.
class ShownWindow : public QWidget {
  public:
    int paints = 0;
    QEventLoop* waiting = nullptr;  // quit at the next paint

  protected:
    void resizeEvent(QResizeEvent*) override { RESIZEWINDOW(); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (waiting) waiting->quit();
        }
        return QWidget::eventFilter(watched, event);
    }
};

// Does what change asks and returns once the surface has painted next: for a resize, the
// resize event, the fit and the drawing, the paint and the backing store's flush.
template <typename Change>
void WaitForPaint(ShownWindow& window, Change change) {
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);  // never hang on a lost paint
    window.waiting = &loop;
    change();
    loop.exec();
    window.waiting = nullptr;
}

// One step of a border drag on a shown window: the client area alternates between W x H and
// 10 pixels less. Process CPU time: the program's own work, not the display server's.
void BM_RESIZESTEP(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    EnsureApplication();
    if (QGuiApplication::platformName() != "xcb") {
        state.SkipWithError("needs an X server (QT_QPA_PLATFORM=xcb; bench/ratios.py starts one)");
        return;
    }
    ShownWindow window;
    window.resize(width, height);
    auto* surface = new SurfaceWidget(&window, ID_GRAPHIC);
    surface->move(0, ToolbarBand);
    surface->installEventFilter(&window);
    MainWindow = &window;
    AttachSurface(&window, ID_GRAPHIC, true);
    WallSize = static_cast<int32_t>(state.range(0));
    LockSize = 0;
    WaitForPaint(window, [&] { window.show(); });
    if (window.paints == 0) state.SkipWithError("the window was not shown");
    bool smaller = false;
    const int before = window.paints;
    for (auto _ : state) {
        smaller = !smaller;
        const QSize size = smaller ? QSize(width - 10, height - 10) : QSize(width, height);
        WaitForPaint(window, [&] { window.resize(size); });
    }
    state.counters["paints_per_step"] = double(window.paints - before) / double(state.iterations());
    state.counters["cells"] = double(MazeX) * MazeY;
    MainWindow = nullptr;
}
}  // namespace

BENCHMARK(BM_DRAWMAZE)
    ->Name("DRAWMAZE")
    ->Args({5, 3840, 2100})
    ->Args({10, 3840, 2100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MEMSET)->Name("MEMSET")->Args({3840, 2100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_STREAMFILL)->Name("STREAMFILL")->Args({3840, 2100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FILLFLOOR)
    ->Name("FILLFLOOR")
    ->Args({3840, 2100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FLOOR)
    ->Name("FLOOR")
    ->Args({5, 3840, 2160})
    ->Args({10, 3840, 2160})
    ->Args({5, 7680, 4320})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RESIZESTEP)
    ->Name("RESIZESTEP")
    ->Args({5, 3840, 2160})
    ->Args({10, 3840, 2160})
    ->Args({5, 7680, 4320})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
