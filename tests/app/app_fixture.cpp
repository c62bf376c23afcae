// The main-window test fixture.
#include "app_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <vector>

#include "app/handles.h"
#include "app/main_window.h"
#include "app/modal_run.h"
#include "draw/graphic_surface.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

namespace {

constexpr QRgb MarkColor = 0xFF123457;

int32_t Find(std::vector<int32_t>& parent, int32_t i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

QString CellLayoutFault(int64_t& open) {
    for (int32_t y = 0; y <= MazeY; ++y)
        for (int32_t x = 0; x <= MazeX; ++x) {
            const int32_t v = MazeGrid(x, y);
            const bool border = x <= 1 || y <= 1 || x == MazeX || y == MazeY;
            const bool room = x % 2 == 0 && y % 2 == 0 && !border;
            if (v != 0 && v != 1) return QString("cell (%1,%2) holds %3").arg(x).arg(y).arg(v);
            if (room && v != 1) return QString("room (%1,%2) closed").arg(x).arg(y);
            if ((border || (x % 2 == 1 && y % 2 == 1)) && v != 0)
                return QString("border or pillar (%1,%2) open").arg(x).arg(y);
            open += v;
        }
    return {};
}

// The passages must join the rooms into one tree: no passage closes a loop.
QString PassageLoopFault(int32_t roomsX, int64_t rooms) {
    std::vector<int32_t> parent(rooms);
    std::iota(parent.begin(), parent.end(), 0);
    auto roomId = [&](int32_t x, int32_t y) { return (y / 2 - 1) * roomsX + (x / 2 - 1); };
    for (int32_t y = 2; y < MazeY; ++y)
        for (int32_t x = 2; x < MazeX; ++x) {
            if ((x + y) % 2 == 0 || MazeGrid(x, y) == 0) continue;
            const bool horizontal = x % 2 == 1;
            const int32_t a = Find(parent, horizontal ? roomId(x - 1, y) : roomId(x, y - 1));
            const int32_t b = Find(parent, horizontal ? roomId(x + 1, y) : roomId(x, y + 1));
            if (a == b) return QString("loop through passage (%1,%2)").arg(x).arg(y);
            parent[a] = b;
        }
    return {};
}

QRgb CellColor(int32_t j, int32_t i) {
    if (j == 2 && i == 1) return RgbOf(StartColor);
    if (j == MazeX - 1 && i == MazeY) return RgbOf(StopColor);
    return RgbOf(MazeGrid(j, i) == 0 ? WallColor : BGColor);
}

}  // namespace

QString SettingsPath() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + "/" + exe.completeBaseName() + ".ini";
}

bool StartProgram(const QString& settingsText) {
    QFile::remove(SettingsPath());
    if (!settingsText.isNull()) {
        QFile file(SettingsPath());
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(settingsText.toLatin1());
    }
    SizeNotificationCount = 0;
    QApplication::setQuitOnLastWindowClosed(false);
    StartMainWindow();
    OpenMainWindow();
    return QTest::qWaitForWindowActive(MainWindow);
}

void StopProgram() {
    delete MainWindow;  // its toolbar, menu, shortcuts and graphic control go with it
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
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

QString PerfectMazeFault() {
    if (MazeGrid.boundX != MazeX || MazeGrid.boundY != MazeY) return "grid bounds differ";
    int64_t open = 0;
    if (QString fault = CellLayoutFault(open); !fault.isEmpty()) return fault;
    const int32_t roomsX = (MazeX - 1) / 2;
    const int64_t rooms = int64_t(roomsX) * ((MazeY - 1) / 2);
    if (open != 2 * rooms - 1) return QString("%1 open cells for %2 rooms").arg(open).arg(rooms);
    return PassageLoopFault(roomsX, rooms);
}

bool GridAllWalls() {
    return std::all_of(MazeGrid.cells.begin(), MazeGrid.cells.end(),
                       [](int32_t v) { return v == 0; });
}

uint64_t GridHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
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
    auto pixel = [&](int x, int y) {
        return x < picture.width() && y < picture.height() ? picture.pixel(x, y) | 0xFF000000 : 0;
    };
    const QRgb background = surface->background() | 0xFF000000;
    if (pixel(0, 0) != background || pixel(WallSize - 1, WallSize - 1) != background)
        return "the top-left margin is not background";
    for (int32_t i = 1; i <= MazeY; ++i)
        for (int32_t j = 1; j <= MazeX; ++j) {
            const int x = WallSize * j + WallSize / 2, y = WallSize * i + WallSize / 2;
            if (x >= picture.width() || y >= picture.height()) continue;
            if (pixel(x, y) != (CellColor(j, i) | 0xFF000000))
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

QRgb RgbOf(int32_t bgr) {
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
