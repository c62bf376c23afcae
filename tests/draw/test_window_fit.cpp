// RESIZEWINDOW: the surface follows the client area; unlocked fits make and draw a new maze.
#include <QTest>
#include <numeric>
#include <vector>

#include "core/procedure_trace.h"
#include "draw/caption.h"
#include "draw/draw_maze.h"
#include "maze/maze_state.h"
#include "maze/random.h"
#include "maze/window_fit.h"
#include "settings/colors.h"
#include "support/maze_check.h"
#include "surface_window.h"

namespace {

// Sets the globals that RESIZEWINDOW and the drawing read. The colours are fixed here so that the
// entrance check can expect pure green whatever an earlier test left behind.
void Unlocked(int32_t wallSize) {
    WallSize = wallSize;
    LockSize = 0;
    WallColor = 0xFF0000;
    BGColor = 0x00FFFF;
    StartColor = 0x00FF00;
    StopColor = 0x0000FF;
}
}  // namespace

// The tests share the global settings and the global maze, so each one calls Unlocked before its
// first fit. The window's top 60 pixels stay outside the surface, which gets the remaining height.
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
    // The band leaves 300 pixels of height. At size 10 that holds 40 by 30 cells and the maze gets
    // 37 by 27; at size 40 it holds 10 by 7 whole cells and the maze gets 7 by 5. Both maze sides
    // come out odd.
    QTest::newRow("400x360 at 40") << QSize(400, 360) << 40 << QSize(7, 5);
    QTest::newRow("400x360 at 5") << QSize(400, 360) << 5 << QSize(77, 57);
    QTest::newRow("400x360 at 10") << QSize(400, 360) << 10 << QSize(37, 27);
    QTest::newRow("1000x760 at 5") << QSize(1000, 760) << 5 << QSize(197, 137);
    QTest::newRow("0x0 minimised") << QSize(0, 0) << 10 << QSize(3, 3);
    // The height left is negative, so the surface is kept at 1 pixel and the maze at its least
    // height of 3 cells.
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
    // The last recorded procedure shows that the fit went on to draw and did not stop after
    // resizing.
    QCOMPARE(LastProcedure, "DRAWMAZE");
    QCOMPARE(w.surface->geometry(),
             QRect(0, 60, std::max(1, actual.width()), std::max(1, actual.height() - 60)));
    QCOMPARE(w.surface->picture().size(), w.surface->size());
    QCOMPARE(QSize(MazeX, MazeY), maze);
    QCOMPARE(PerfectMazeFault(), QString());
    QCOMPARE(w.window->windowTitle(), QString::fromStdString(CaptionText(wallSize)));
    const int c = wallSize;  // the entrance marker is drawn where the surface reaches it
    // The entrance is cell (2, 1), whose top left pixel at size 40 is (80, 40). A surface of 1 x 1
    // does not reach it, and reading there would be outside the picture.
    if (w.surface->width() > 2 * c && w.surface->height() > c)
        QCOMPARE(w.surface->picture().pixel(2 * c, c), qRgb(0, 255, 0));
}

void TestWindowFit::lockedFitOnlyResizes_data() {
    QTest::addColumn<int>("lock");
    QTest::newRow("locked 1") << 1;
    // Any value other than 0 has to count as locked, not just 1.
    QTest::newRow("locked -1") << -1;
}

void TestWindowFit::lockedFitOnlyResizes() {
    QFETCH(int, lock);
    SurfaceWindow w({400, 360});
    Unlocked(10);
    RESIZEWINDOW();
    // A copy by value, so a maze generated later in the global grid could not change it too.
    const CellGrid grid = MazeGrid;
    const QImage picture = Snapshot(w.surface->picture());
    // A title that the fit itself would not write; drawing a new maze would replace it with the
    // caption.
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
    // The picture was 400 x 300 at first, but the shrink cut it to 300 x 140. Just that part may
    // return after growing; the rest is background.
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
    SeedClock = [] { return 1.0f; };  // a clock that has moved on between the two, at once
    RESIZEWINDOW();
    const std::vector<int32_t> first = MazeGrid.cells;
    SeedClock = [] { return 2.0f; };
    RESIZEWINDOW();
    SeedClock = SecondsSinceMidnight;
    QCOMPARE(QSize(MazeX, MazeY), QSize(37, 27));
    QVERIFY(MazeGrid.cells != first);
}

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
