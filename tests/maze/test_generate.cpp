// Maze generation: every result is a perfect maze in the grid layout the renderer expects.
#include <QTest>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <vector>

#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/random.h"
#include "support/maze_check.h"

namespace {
void MakeGrid(int32_t x, int32_t y) {
    MazeX = x;
    MazeY = y;
    SetUpGrid();
}

// The carving steps written out plainly, one draw at a time, as a reference for the fast carver:
// the same seed must give the same cells, the same last order and the same random source state.
void ReferenceCarve(float seed) {
    constexpr Step orders[4][4] = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}},
                                   {{0, 1}, {0, -1}, {1, 0}, {-1, 0}},
                                   {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
                                   {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    auto isFree = [](int32_t x, int32_t y) {
        return x < MazeX && x > 1 && y < MazeY && y > 1 && MazeGrid(x, y) == 0;
    };
    SeedRandom(seed);
    std::fill(MazeGrid.cells.begin(), MazeGrid.cells.end(), 0);
    int64_t steps = 0;
    do {
        int32_t x = 2 * int32_t(std::floor(NextRandom() * (MazeX - 1) / 2)) + 2;
        int32_t y = 2 * int32_t(std::floor(NextRandom() * (MazeY - 1) / 2)) + 2;
        if (steps == 0) MazeGrid(x, y) = 1;
        if (MazeGrid(x, y) == 0) continue;
        for (bool moved = true; moved;) {
            const int k = int(std::floor(4 * NextRandom()));
            std::copy(std::begin(orders[k]), std::end(orders[k]), Directions.begin());
            moved = false;
            for (const Step& d : Directions)
                if (isFree(x + 2 * d.dx, y + 2 * d.dy)) {
                    MazeGrid(x + d.dx, y + d.dy) = 1;
                    x += 2 * d.dx;
                    y += 2 * d.dy;
                    MazeGrid(x, y) = 1;
                    ++steps;
                    moved = true;
                    break;
                }
        }
    } while (double(MazeX - 1) * double(MazeY - 1) / 4 > double(steps + 1));
}
}  // namespace

class TestGenerate : public QObject {
    Q_OBJECT
  private slots:
    void perfectMaze_data();
    void perfectMaze();
    void smallestMazesAreFixed_data();
    void smallestMazesAreFixed();
    void sameSeedSameMaze();
    void drawsFollowTheReference();
    void differentSeedsDiffer();
    void isFreeAnswersOutsideWithoutReading();
    void isFreeInside();
    void directionOrdersAreEven();
    void generateFixesMismatchedGrid();
};

void TestGenerate::perfectMaze_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("seed");
    const struct {
        int x, y;
    } sizes[] = {{3, 3}, {5, 3}, {3, 5}, {5, 5}, {37, 27}, {7, 101}, {99, 9}, {381, 189}};
    for (const auto& s : sizes)
        for (float seed : {0.0f, 1.5f, 43210.125f, 86399.999f})
            QTest::addRow("%dx%d seed %g", s.x, s.y, double(seed)) << s.x << s.y << seed;
}

void TestGenerate::perfectMaze() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(float, seed);
    MakeGrid(x, y);
    GenerateWithSeed(seed);
    QCOMPARE(MazeX, x);
    QCOMPARE(MazeY, y);
    QCOMPARE(PerfectMazeFault(), QString());
}

void TestGenerate::smallestMazesAreFixed_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QList<QPoint>>("open");
    QTest::newRow("3x3") << 3 << 3 << QList<QPoint>{{2, 2}};
    QTest::newRow("5x3") << 5 << 3 << QList<QPoint>{{2, 2}, {3, 2}, {4, 2}};
    QTest::newRow("3x5") << 3 << 5 << QList<QPoint>{{2, 2}, {2, 3}, {2, 4}};
}

void TestGenerate::smallestMazesAreFixed() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QList<QPoint>, open);
    for (float seed : {0.0f, 7.25f, 50000.5f}) {
        MakeGrid(x, y);
        GenerateWithSeed(seed);
        for (int32_t j = 0; j <= x; ++j)
            for (int32_t i = 0; i <= y; ++i)
                QCOMPARE(MazeGrid(j, i), open.contains(QPoint(j, i)) ? 1 : 0);
    }
}

void TestGenerate::sameSeedSameMaze() {
    MakeGrid(61, 41);
    GenerateWithSeed(1234.567f);
    const std::vector<int32_t> first = MazeGrid.cells;
    GenerateWithSeed(1234.567f);
    QVERIFY(MazeGrid.cells == first);
}

void TestGenerate::drawsFollowTheReference() {
    const struct {
        int32_t x, y;
    } sizes[] = {{3, 3}, {5, 3}, {7, 7}, {37, 27}, {101, 11}, {199, 137}};
    for (const auto& size : sizes)
        for (float seed : {0.0f, 0.001f, 12345.678f, 86399.5f}) {
            MakeGrid(size.x, size.y);
            GenerateWithSeed(seed);
            const std::vector<int32_t> carved = MazeGrid.cells;
            const auto order = Directions;
            const double nextDraw = NextRandom();
            ReferenceCarve(seed);
            QVERIFY2(
                MazeGrid.cells == carved,
                qPrintable(QString("%1x%2 seed %3").arg(size.x).arg(size.y).arg(double(seed))));
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(order[i].dx, Directions[i].dx);
                QCOMPARE(order[i].dy, Directions[i].dy);
            }
            QCOMPARE(nextDraw, NextRandom());
        }
}

void TestGenerate::differentSeedsDiffer() {
    MakeGrid(61, 41);
    GenerateWithSeed(1234.567f);
    const std::vector<int32_t> first = MazeGrid.cells;
    GenerateWithSeed(1234.568f);
    QVERIFY(MazeGrid.cells != first);
}

void TestGenerate::isFreeAnswersOutsideWithoutReading() {
    // A grid with no cells at all: any read would fault (and fails under AddressSanitizer).
    MazeX = 9;
    MazeY = 7;
    MazeGrid = CellGrid{};
    for (int32_t x : {0, 1, 9, 10})
        QCOMPARE(ISFREE(x, 4), 0);  // 0, 1, MazeX, MazeX + 1
    for (int32_t y : {0, 1, 7, 8})
        QCOMPARE(ISFREE(4, y), 0);  // 0, 1, MazeY, MazeY + 1
    QCOMPARE(ISFREE(-5, 4), 0);
    QCOMPARE(ISFREE(4, 100), 0);
}

void TestGenerate::isFreeInside() {
    MakeGrid(9, 7);
    QCOMPARE(ISFREE(4, 4), -1);
    MazeGrid(4, 4) = 1;
    QCOMPARE(ISFREE(4, 4), 0);
    QCOMPARE(ISFREE(8, 6), -1);  // the last room before the border
}

void TestGenerate::directionOrdersAreEven() {
    SeedRandom(99.0);
    int firstLeft = 0, firstRight = 0, firstUp = 0, firstDown = 0;
    constexpr int refills = 40000;
    for (int n = 0; n < refills; ++n) {
        RANDOMDIRECTIONS();
        const Step first = Directions[0];
        // In every order the second step is the opposite of the first, the last two the other axis.
        QCOMPARE(Directions[1].dx, -first.dx);
        QCOMPARE(Directions[1].dy, -first.dy);
        QCOMPARE(Directions[2].dx + Directions[3].dx + Directions[2].dy + Directions[3].dy, 0);
        QVERIFY((Directions[2].dx == 0) != (first.dx == 0));
        firstLeft += first.dx == -1;
        firstRight += first.dx == 1;
        firstUp += first.dy == -1;
        firstDown += first.dy == 1;
    }
    for (int count : {firstLeft, firstRight, firstUp, firstDown})
        QVERIFY2(count > refills / 4 * 0.95 && count < refills / 4 * 1.05,
                 qPrintable(QString::number(count)));
}

void TestGenerate::generateFixesMismatchedGrid() {
    // Sizes below 3 are raised to 3; the grid then must match them before carving.
    MazeX = 1;
    MazeY = 1;
    SetUpGrid();
    GenerateWithSeed(3.0f);
    QCOMPARE(MazeX, 3);
    QCOMPARE(MazeY, 3);
    QCOMPARE(MazeGrid(2, 2), 1);
}

QTEST_APPLESS_MAIN(TestGenerate)
#include "test_generate.moc"
