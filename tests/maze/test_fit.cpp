// The fit computation: maze size from client area and cell size.
#include <QTest>

#include "maze/fit.h"

class TestFit : public QObject {
    Q_OBJECT
  private slots:
    void fitsClientArea_data();
    void fitsClientArea();
    void roundsHalvesToEven();
    void oddAtLeastThree();
};

void TestFit::fitsClientArea_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("wallSize");
    QTest::addColumn<int>("mazeX");
    QTest::addColumn<int>("mazeY");
    QTest::newRow("400x360") << 400 << 360 << 10 << 37 << 27;
    QTest::newRow("halves 36.5 and 27.5") << 385 << 355 << 10 << 35 << 27;
    QTest::newRow("halves 37.5 and 26.5") << 395 << 345 << 10 << 37 << 25;
    QTest::newRow("below halves") << 394 << 344 << 10 << 37 << 25;
    QTest::newRow("empty client") << 0 << 0 << 10 << 3 << 3;
    QTest::newRow("tiny client") << 30 << 90 << 10 << 3 << 3;
    QTest::newRow("cell 5") << 400 << 360 << 5 << 77 << 57;
    QTest::newRow("cell 40") << 400 << 360 << 40 << 7 << 5;
    QTest::newRow("1000x760 at 5") << 1000 << 760 << 5 << 197 << 137;
    QTest::newRow("474x311 default window") << 474 << 311 << 10 << 45 << 23;
    QTest::newRow("3840x2100 at 5") << 3840 << 2100 << 5 << 765 << 405;
    QTest::newRow("negative client") << -500 << -500 << 5 << 3 << 3;
}

void TestFit::fitsClientArea() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, wallSize);
    QFETCH(int, mazeX);
    QFETCH(int, mazeY);
    const MazeSize size = FitMazeSize(width, height, wallSize);
    QCOMPARE(size.x, mazeX);
    QCOMPARE(size.y, mazeY);
}

void TestFit::roundsHalvesToEven() {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{36.5, 36},  {37.5, 38},  {-0.5, 0},         {-1.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases)
        QCOMPARE(RoundHalfEven(c.value), c.expected);
}

void TestFit::oddAtLeastThree() {
    const struct {
        int32_t in;
        int32_t out;
    } cases[] = {{0, 3}, {-2, 3},  {INT32_MIN, 3},        {2, 3}, {3, 3}, {4, 3},
                 {5, 5}, {38, 37}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases)
        QCOMPARE(OddAtLeastThree(c.in), c.out);
}

QTEST_APPLESS_MAIN(TestFit)
#include "test_fit.moc"
