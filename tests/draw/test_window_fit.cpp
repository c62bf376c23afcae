// RESIZEWINDOW: the surface follows the client area; unlocked fits make and draw a new maze.
#include <QTest>
#include <numeric>
#include <vector>

#include "app/procedure_trace.h"
#include "draw/draw_maze.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "settings/colors.h"
#include "surface_window.h"

namespace {
int32_t Find(std::vector<int32_t>& parent, int32_t i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// Empty when the grid holds a perfect maze of MazeX x MazeY: rooms open, borders and pillars
// closed, rooms - 1 open passages that join every room without a loop.
QString PerfectMazeFault() {
    if (MazeGrid.boundX != MazeX || MazeGrid.boundY != MazeY) return "grid bounds differ";
    const int32_t roomsX = (MazeX - 1) / 2, roomsY = (MazeY - 1) / 2;
    std::vector<int32_t> parent(size_t(roomsX) * size_t(roomsY));
    std::iota(parent.begin(), parent.end(), 0);
    auto roomId = [&](int32_t x, int32_t y) { return (y / 2 - 1) * roomsX + (x / 2 - 1); };
    int64_t passages = 0;
    for (int32_t y = 0; y <= MazeY; ++y)
        for (int32_t x = 0; x <= MazeX; ++x) {
            const int32_t v = MazeGrid(x, y);
            const bool border = x <= 1 || y <= 1 || x == MazeX || y == MazeY;
            if (border || (x % 2 == 1 && y % 2 == 1)) {
                if (v != 0) return QString("border or pillar (%1,%2) open").arg(x).arg(y);
            } else if (x % 2 == 0 && y % 2 == 0) {
                if (v != 1) return QString("room (%1,%2) closed").arg(x).arg(y);
            } else if (v != 0) {
                const bool across = x % 2 == 1;
                const int32_t a = Find(parent, across ? roomId(x - 1, y) : roomId(x, y - 1));
                const int32_t b = Find(parent, across ? roomId(x + 1, y) : roomId(x, y + 1));
                if (a == b) return QString("loop through (%1,%2)").arg(x).arg(y);
                parent[a] = b;
                ++passages;
            }
        }
    if (passages != int64_t(parent.size()) - 1)
        return QString("%1 passages for %2 rooms").arg(passages).arg(parent.size());
    return {};
}

void Unlocked(int32_t wallSize) {
    WallSize = wallSize;
    LockSize = 0;
    WallColor = 0xFF0000;
    BGColor = 0x00FFFF;
    StartColor = 0x00FF00;
    StopColor = 0x0000FF;
}
}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
  private slots:
    void unlockedFitMakesMaze_data();
    void unlockedFitMakesMaze();
    void lockedFitOnlyResizes_data();
    void lockedFitOnlyResizes();
    void sameSizeGivesNewMaze();
};

void TestWindowFit::unlockedFitMakesMaze_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("wallSize");
    QTest::addColumn<QSize>("maze");
    QTest::newRow("400x360 at 40") << QSize(400, 360) << 40 << QSize(7, 5);
    QTest::newRow("400x360 at 5") << QSize(400, 360) << 5 << QSize(77, 57);
    QTest::newRow("400x360 at 10") << QSize(400, 360) << 10 << QSize(37, 27);
    QTest::newRow("1000x760 at 5") << QSize(1000, 760) << 5 << QSize(197, 137);
    QTest::newRow("0x0 minimised") << QSize(0, 0) << 10 << QSize(3, 3);
    QTest::newRow("shorter than the band") << QSize(200, 40) << 10 << QSize(17, 3);
}

void TestWindowFit::unlockedFitMakesMaze() {
    QFETCH(QSize, client);
    QFETCH(int, wallSize);
    QFETCH(QSize, maze);
    SurfaceWindow w({300, 200});
    Unlocked(wallSize);
    w.window->resize(client);
    const QSize actual = w.window->size();  // the platform may not give a window of 0 x 0
    RESIZEWINDOW();
    QCOMPARE(LastProcedure, "DRAWMAZE");
    QCOMPARE(w.surface->geometry(),
             QRect(0, 60, std::max(1, actual.width()), std::max(1, actual.height() - 60)));
    QCOMPARE(w.surface->picture().size(), w.surface->size());
    QCOMPARE(QSize(MazeX, MazeY), maze);
    QCOMPARE(PerfectMazeFault(), QString());
    QCOMPARE(w.window->windowTitle(), QString::fromStdString(CaptionText(wallSize)));
    const int c = wallSize;  // the entrance marker is drawn where the surface reaches it
    if (w.surface->width() > 2 * c && w.surface->height() > c)
        QCOMPARE(w.surface->picture().pixel(2 * c, c), qRgb(0, 255, 0));
}

void TestWindowFit::lockedFitOnlyResizes_data() {
    QTest::addColumn<int>("lock");
    QTest::newRow("locked 1") << 1;
    QTest::newRow("locked -1") << -1;
}

void TestWindowFit::lockedFitOnlyResizes() {
    QFETCH(int, lock);
    SurfaceWindow w({400, 360});
    Unlocked(10);
    RESIZEWINDOW();
    const CellGrid grid = MazeGrid;
    const QImage picture = Snapshot(w.surface->picture());
    const QString title = "before";
    w.window->setWindowTitle(title);
    LockSize = lock;

    w.window->resize(300, 200);  // shrink: the top-left part stays
    RESIZEWINDOW();
    QCOMPARE(w.surface->geometry(), QRect(0, 60, 300, 140));
    QCOMPARE(FirstDifference(w.surface->picture(), picture.copy(0, 0, 300, 140)), QString());

    w.window->resize(420, 380);  // grow: what was cut off comes back as background
    RESIZEWINDOW();
    QCOMPARE(w.surface->geometry(), QRect(0, 60, 420, 320));
    QImage expected(420, 320, QImage::Format_RGB32);
    expected.fill(w.surface->background());
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 300; ++x)
            expected.setPixel(x, y, picture.pixel(x, y));
    QCOMPARE(FirstDifference(w.surface->picture(), expected), QString());

    QCOMPARE(QSize(MazeX, MazeY), QSize(37, 27));
    QVERIFY(MazeGrid.cells == grid.cells);
    QCOMPARE(w.window->windowTitle(), title);  // nothing redrawn
    LockSize = 0;
}

void TestWindowFit::sameSizeGivesNewMaze() {
    SurfaceWindow w({400, 360});
    Unlocked(10);
    RESIZEWINDOW();
    const std::vector<int32_t> first = MazeGrid.cells;
    QTest::qWait(40);  // the generator seeds from the clock
    RESIZEWINDOW();
    QCOMPARE(QSize(MazeX, MazeY), QSize(37, 27));
    QVERIFY(MazeGrid.cells != first);
}

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
