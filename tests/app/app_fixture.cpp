// The main-window test fixture.
#include "app_fixture.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <algorithm>

#include "app/qt/error_guard.h"
#include "app/qt/main_window.h"
#include "app/qt/messages.h"
#include "app/qt/modal_run.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/maze_state.h"
#include "maze/random.h"
#include "settings/colors.h"
#include "settings/qt/settings_path.h"
#include "support/maze_check.h"

namespace {

// Fully opaque, because PictureMarked forces the alpha byte to FF before comparing. The mark sits
// at pixel (0,0), inside the margin that PictureFault expects to be background, so a marked
// picture must not be passed to PictureFault.
constexpr QRgb MarkColor = 0xFF123457;

}  // namespace

int SizeNotificationCount = 0;
int LastCommand = -1;

namespace {

// The program's handler, counting the size notifications it is sent and noting each command.
int32_t CountingHandler(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_SIZE) ++SizeNotificationCount;
    if (message == WM_COMMAND) LastCommand = int(wParam & 0xFFFF);
    return GuardedDLGPROC(window, message, wParam, lParam);
}

}  // namespace

QString SettingsPath() {
    return SettingsFilePath();
}

bool StartProgram(const QString& settingsText) {
    QFile::remove(SettingsPath());
    if (!settingsText.isNull()) {
        QFile file(SettingsPath());
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(settingsText.toLatin1());
    }
    SizeNotificationCount = 0;
    LastCommand = -1;
    // Every maze gets a seed of its own at once, not only once the clock's millisecond moved on.
    SeedClock = [] {
        static float seconds = 0;
        return seconds += 1;
    };
    QApplication::setQuitOnLastWindowClosed(false);
    StartMainWindow();
    OpenMainWindow(CountingHandler);
    return QTest::qWaitForWindowActive(MainWindow);
}

void RunPendingEvents() {
    // Bounded, should something post an event for every event it handles.
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) return;
    }
}

void StopProgram() {
    delete MainWindow;  // its toolbar, menu, shortcuts and graphic control go with it
    // The handles are plain globals, so they are cleared by hand; Responder::Poll, for one, tests
    // SettingsMenu for null before using it.
    MainWindow = nullptr;
    ToolbarHandle = nullptr;
    SettingsMenu = nullptr;
    QFile::remove(SettingsPath());
}

QStringList SettingsLines() {
    QFile file(SettingsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QMap<QString, QString> SettingsValues() {
    QMap<QString, QString> values;
    for (QString line : SettingsLines()) {
        line.remove('\r');
        const qsizetype eq = line.indexOf('=');
        // Skips section lines such as "[All]" and lines with an empty key. "WallSize= 5" gives
        // "WallSize" and " 5"; a repeated key keeps its last value.
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

bool GridAllWalls() {
    return std::all_of(MazeGrid.cells.begin(), MazeGrid.cells.end(),
                       [](int32_t v) { return v == 0; });
}

uint64_t GridHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // The bounds go in first, so the same cells in another shape give another value.
    mix(uint64_t(MazeGrid.boundX));
    mix(uint64_t(MazeGrid.boundY));
    for (int32_t v : MazeGrid.cells)
        mix(uint64_t(uint32_t(v)));
    return h;
}

QString PictureFault() {
    SurfaceWidget* surface = AttachedSurface();
    if (!surface) return "no surface attached";
    const QImage& picture = surface->picture();
    // Outside the picture this gives 0, which no opaque colour equals, so a picture too small for
    // the margin is reported as a fault.
    auto pixel = [&](int x, int y) {
        return x < picture.width() && y < picture.height() ? picture.pixel(x, y) | 0xFF000000 : 0;
    };
    const QRgb background = surface->background() | 0xFF000000;
    if (pixel(0, 0) != background || pixel(WallSize - 1, WallSize - 1) != background)
        return "the top-left margin is not background";
    for (int32_t i = 1; i <= MazeY; ++i)
        for (int32_t j = 1; j <= MazeX; ++j) {
            // The centre of the cell, with cells counted from 1: at WallSize 5, cell (1,1) is
            // sampled at (7,7).
            const int x = WallSize * j + WallSize / 2, y = WallSize * i + WallSize / 2;
            // A locked maze can be larger than the window; cells whose centre is cut off are not
            // faults.
            if (x >= picture.width() || y >= picture.height()) continue;
            if (pixel(x, y) != (ExpectedCellRgb(j, i) | 0xFF000000))
                return QString("cell (%1,%2) shows %3").arg(j).arg(i).arg(pixel(x, y), 0, 16);
        }
    return {};
}

bool PictureIsBackground() {
    SurfaceWidget* surface = AttachedSurface();
    if (!surface) return false;
    const QImage& picture = surface->picture();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) | 0xFF000000) != (surface->background() | 0xFF000000))
                return false;
    return true;
}

void MarkPicture() {
    if (SurfaceWidget* surface = AttachedSurface()) surface->picture().setPixel(0, 0, MarkColor);
}

bool PictureMarked() {
    SurfaceWidget* surface = AttachedSurface();
    return surface && (surface->picture().pixel(0, 0) | 0xFF000000) == MarkColor;
}
