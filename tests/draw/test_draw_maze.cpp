// DRAWMAZE: the pixels of every cell class, the markers, clipping, and the caption.
#include <QTest>
#include <vector>

#include "core/procedure_trace.h"
#include "draw/caption.h"
#include "draw/draw_maze.h"
#include "draw/paint_maze.h"
#include "draw/qt/graphic_surface.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "settings/colors.h"
#include "support/maze_check.h"
#include "surface_window.h"

namespace {
// 0x00BBGGRR values, all different from each other and from the dialog face.
constexpr int32_t Wall = 0x800000, Open = 0x00C0FF, Start = 0x00FF00, Stop = 0x0000FF;

// Called before each test and data row, so the odd colours set by colorsKeepTheirValues do not
// reach another test.
void SetColors() {
    WallColor = Wall;
    BGColor = Open;
    StartColor = Start;
    StopColor = Stop;
}

// A 7 x 5 maze laid out by hand (rows 1 to 5, columns 1 to 7); 2 stands for "open" too.
void HandGrid(bool allWall) {
    static const int32_t rows[5][7] = {{0, 0, 0, 0, 0, 0, 0},
                                       {0, 1, 1, 1, 0, 2, 0},
                                       {0, 0, 0, 1, 0, 1, 0},
                                       {0, 1, 1, 1, 1, 1, 0},
                                       {0, 0, 0, 0, 0, 0, 0}};
    // RecreateGrid takes no arguments, so the size is set before it is called and the cells are
    // filled after it.
    MazeX = 7;
    MazeY = 5;
    RecreateGrid();
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 7; ++j)
            MazeGrid(j, i) = allWall ? 0 : rows[i - 1][j - 1];
}

// What each pixel should show, worked out per pixel from the cell it falls in.
QImage ExpectedPicture(QSize size, QRgb background) {
    // Uses the constants and not the colour variables, so the reference stays right even if
    // drawing were to change those.
    QImage expected(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Integer division gives the cell: at WallSize 10, x = 25 falls in column 2. Column 0
            // and row 0 are the margin, one cell wide, as the maze counts from 1.
            const int j = x / WallSize, i = y / WallSize;
            QRgb rgb = background;
            // The range test also keeps MazeGrid from being read outside the maze. Any value but 0
            // is open.
            if (j >= 1 && j <= MazeX && i >= 1 && i <= MazeY)
                rgb = RgbOf(MazeGrid(j, i) ? Open : Wall);
            // The markers come last because they replace the wall colour of their cells, (2, 1)
            // and, in the 7 x 5 maze, (6, 5).
            if (j == 2 && i == 1) rgb = RgbOf(Start);
            if (j == MazeX - 1 && i == MazeY) rgb = RgbOf(Stop);
            expected.setPixel(x, y, rgb);
        }
    return expected;
}

// The maze drawn as the box-per-cell procedure does it, into a memory bitmap of that size.
QImage DrawnWithBoxes(QSize size) {
    // The new bitmap becomes the drawing surface and is still the attached one on return, so a
    // caller must take its own picture first.
    BitmapHandle bitmap = NewMemoryBitmap(size.width(), size.height());
    AttachSurface(bitmap);
    ClearSurface();
    const int c = WallSize;
    for (int i = 1; i <= MazeY; ++i)
        for (int j = 1; j <= MazeX; ++j) {
            // The two marker cells are left out here and filled once after the loop.
            if ((j == 2 && i == 1) || (j == MazeX - 1 && i == MazeY)) continue;
            const int32_t color = MazeGrid(j, i) == 0 ? WallColor : BGColor;
            // Cell (2, 1) at size 10 is the box from (20, 10) to (30, 20).
            FillBox(c * j, c * i, c * (j + 1), c * (i + 1), color, color);
        }
    FillBox(2 * c, c, 3 * c, 2 * c, StartColor, StartColor);
    FillBox(c * (MazeX - 1), c * MazeY, c * MazeX, c * (MazeY + 1), StopColor, StopColor);
    // The copy is taken while the bitmap still exists; the handle goes out of scope on return.
    return Snapshot(*bitmap);
}
}  // namespace

// Checks the drawing against two independent references: ExpectedPicture works out each pixel from
// its cell, and DrawnWithBoxes fills one box per cell. The maze size, the cell size and the
// colours are global, so each test sets those it needs before it draws.
class TestDrawMaze : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetColors(); }
    void pixelClasses_data();
    void pixelClasses();
    void sameAsBoxPerCell_data();
    void sameAsBoxPerCell();
    void partsSameAsWhole();
    void colorsKeepTheirValues();
    void caption_data();
    void caption();
    void withoutSurfaceOnlyCaption();
};

void TestDrawMaze::pixelClasses_data() {
    QTest::addColumn<int>("wallSize");
    QTest::addColumn<int>("grid");  // 0 hand-made, 1 hand-made all walls, 2 generated
    QTest::addColumn<QSize>("maze");
    QTest::addColumn<QSize>("surface");
    for (int cell : {5, 10}) {
        // Right and bottom remainders of 7 and 3 pixels beyond the maze.
        const QSize surface(cell * 8 + 7, cell * 6 + 3);
        QTest::addRow("hand grid at %d", cell) << cell << 0 << QSize(7, 5) << surface;
        QTest::addRow("all walls at %d", cell) << cell << 1 << QSize(7, 5) << surface;
        // Five cells a side: three of maze and a margin cell on each side, with no remainder.
        QTest::addRow("3x3 at %d", cell) << cell << 2 << QSize(3, 3) << QSize(cell * 5, cell * 5);
    }
    // The maze would end at pixel 380 by 280. The surface cuts it 5 pixels into column 10 and 5
    // pixels into row 5.
    QTest::newRow("maze larger than surface") << 10 << 2 << QSize(37, 27) << QSize(105, 55);
    // The single pixel lies in the margin, so no cell is visible at all.
    QTest::newRow("1 x 1 surface") << 40 << 2 << QSize(3, 3) << QSize(1, 1);
}

void TestDrawMaze::pixelClasses() {
    QFETCH(int, wallSize);
    QFETCH(int, grid);
    QFETCH(QSize, maze);
    QFETCH(QSize, surface);
    SurfaceWindow w;
    // Follows the construction of w, which attaches the surface that is given its test size here.
    SetSurfaceClientSize(surface.width(), surface.height());
    WallSize = wallSize;
    // HandGrid sets the 7 x 5 size itself; the maze column is used for generated mazes only.
    if (grid < 2) {
        HandGrid(grid == 1);
    } else {
        MazeX = maze.width();
        MazeY = maze.height();
        RecreateGrid();
        // A fixed seed makes a failure repeatable. The layout itself does not matter, since the
        // expected picture is read from the same grid.
        GenerateWithSeed(17.5f);
    }
    DRAWMAZE();
    QCOMPARE(LastProcedure, "DRAWMAZE");
    const QImage& picture = w.surface->picture();
    // FirstDifference is empty for equal pictures, so a failure prints the first wrong pixel and
    // both colours.
    QCOMPARE(FirstDifference(picture, ExpectedPicture(surface, w.surface->background())),
             QString());
    if (grid < 2) {  // the classes spelled out at their edges
        // The positions below hold for the 7 x 5 hand grid only. At c = 10 its cells cover x from
        // 10 to 79 and y from 10 to 59, so 80 and 60 are the first pixels past it.
        const int c = wallSize;
        QCOMPARE(picture.pixel(c - 1, 2 * c), w.surface->background());  // left margin
        QCOMPARE(picture.pixel(c, 2 * c), RgbOf(Wall));                  // column 1
        QCOMPARE(picture.pixel(3 * c, c - 1), w.surface->background());  // top margin
        QCOMPARE(picture.pixel(3 * c, c), RgbOf(Wall));                  // row 1
        QCOMPARE(picture.pixel(2 * c, c), RgbOf(Start));
        // The last pixel of the start cell, (29, 19) at c = 10, shows that the marker fills its
        // cell to the far corner.
        QCOMPARE(picture.pixel(3 * c - 1, 2 * c - 1), RgbOf(Start));
        QCOMPARE(picture.pixel(6 * c, 5 * c), RgbOf(Stop));
        QCOMPARE(picture.pixel(7 * c - 1, 6 * c - 1), RgbOf(Stop));
        QCOMPARE(picture.pixel(8 * c, 3 * c), w.surface->background());  // right remainder
        QCOMPARE(picture.pixel(3 * c, 6 * c), w.surface->background());  // bottom remainder
        QCOMPARE(picture.pixel(6 * c, 2 * c), grid == 0 ? RgbOf(Open) : RgbOf(Wall));  // value 2
    }
}

void TestDrawMaze::sameAsBoxPerCell_data() {
    QTest::addColumn<int>("wallSize");
    QTest::addColumn<QSize>("maze");
    QTest::addColumn<QSize>("surface");
    // With its margins the maze takes 79 * 5 = 395 by 59 * 5 = 295 pixels, so it fits whole.
    QTest::newRow("5, fitted") << 5 << QSize(77, 57) << QSize(400, 300);
    QTest::newRow("7, odd cell") << 7 << QSize(41, 23) << QSize(307, 190);
    QTest::newRow("10, cut on both sides") << 10 << QSize(45, 33) << QSize(301, 207);
    // The only pixel row is in the top margin, so the picture must be all background.
    QTest::newRow("40, surface of 1 pixel row") << 40 << QSize(5, 3) << QSize(250, 1);
    // Column 99 falls on x = 99, the surface's last pixel, so there is no right margin.
    QTest::newRow("1, smallest cell") << 1 << QSize(99, 51) << QSize(100, 60);
}

void TestDrawMaze::sameAsBoxPerCell() {
    QFETCH(int, wallSize);
    QFETCH(QSize, maze);
    QFETCH(QSize, surface);
    SurfaceWindow w;
    SetSurfaceClientSize(surface.width(), surface.height());
    WallSize = wallSize;
    MazeX = maze.width();
    MazeY = maze.height();
    RecreateGrid();
    // Gives each cell size its own repeatable seed, such as 5001.25 for 5.
    GenerateWithSeed(float(wallSize) * 1000.25f);
    DRAWMAZE();
    // Copied before DrawnWithBoxes attaches another bitmap in place of this surface.
    const QImage drawn = Snapshot(w.surface->picture());
    QCOMPARE(FirstDifference(drawn, DrawnWithBoxes(surface)), QString());
}

void TestDrawMaze::partsSameAsWhole() {
    // Painted part by part, as the screen asks for them, the maze gives the whole's pixels.
    WallSize = 5;
    HandGrid(false);
    // Stands in for the background without any window. The alpha is FF because pixel() returns
    // opaque values for RGB32 images.
    const QRgb face = 0xFF102030;
    const QSize surface(5 * 8 + 7, 5 * 6 + 3);
    const QImage whole = ExpectedPicture(surface, face);
    MazeLooks looks;
    // PaintMaze gets the maze through looks and the colours as an argument, so this test attaches
    // no surface.
    TakeLooks(looks, MazeGrid, MazeX, MazeY, WallSize);
    const MazeColors colors{face, RgbOf(Wall), RgbOf(Open), RgbOf(Start), RgbOf(Stop)};
    // At cell size 5 these include areas wholly in the left margin, the top margin and the
    // remainders, areas that start or end inside a cell, a single pixel, and the full picture.
    const QRect parts[] = {{0, 0, 4, 33},  {0, 0, 47, 3},  {3, 2, 9, 9},   {12, 6, 13, 14},
                           {40, 10, 7, 8}, {44, 30, 3, 3}, {26, 26, 1, 1}, {0, 0, 47, 33}};
    for (const QRect& part : parts) {
        QImage painted(part.size(), QImage::Format_RGB32);
        // The part's corner is the offset into the whole: for the part at (12, 6), pixel (0, 0) of
        // painted shows pixel (12, 6) of the maze picture.
        PaintMaze(ViewOf(painted), part.x(), part.y(), looks, colors);
        QVERIFY2(FirstDifference(painted, whole.copy(part)).isEmpty(),
                 qPrintable(QString("%1,%2 %3x%4: ")
                                .arg(part.x())
                                .arg(part.y())
                                .arg(part.width())
                                .arg(part.height()) +
                            FirstDifference(painted, whole.copy(part))));
    }
}

void TestDrawMaze::colorsKeepTheirValues() {
    SurfaceWindow w;
    WallSize = 10;
    HandGrid(false);
    // Both values have bits above the 24 of the colour. Drawing must ignore them in the pixels and
    // leave them in the variables.
    WallColor = -1;
    BGColor = 0x7F123456;
    DRAWMAZE();
    QCOMPARE(WallColor, -1);
    QCOMPARE(BGColor, 0x7F123456);
    QCOMPARE(w.surface->picture().pixel(15, 15), qRgb(255, 255, 255));     // wall (1, 1)
    // Red is the lowest byte of the stored value, so 0x7F123456 shows as red 56, green 34 and blue
    // 12.
    QCOMPARE(w.surface->picture().pixel(25, 25), qRgb(0x56, 0x34, 0x12));  // open (2, 2)
}

void TestDrawMaze::caption_data() {
    QTest::addColumn<int>("wallSize");
    QTest::addColumn<QString>("caption");
    QTest::newRow("5") << 5 << "Tarnel   v1.10            Border Size:  5";
    QTest::newRow("10") << 10 << "Tarnel   v1.10            Border Size:  10";
    QTest::newRow("40") << 40 << "Tarnel   v1.10            Border Size:  40";
}

void TestDrawMaze::caption() {
    QFETCH(int, wallSize);
    QFETCH(QString, caption);
    SurfaceWindow w;
    WallSize = wallSize;
    HandGrid(false);
    // The text is checked by itself first, so a wrong format is told apart from a title that was
    // not set.
    QCOMPARE(QString::fromStdString(CaptionText(wallSize)), caption);
    // A different title beforehand proves that DRAWMAZE sets it.
    w.window->setWindowTitle("old");
    DRAWMAZE();
    QCOMPARE(w.window->windowTitle(), caption);
}

void TestDrawMaze::withoutSurfaceOnlyCaption() {
    SurfaceWindow w;
    WallSize = 10;
    HandGrid(false);
    const QImage before = Snapshot(w.surface->picture());
    // Only the state after the attempt matters here, so a RunTimeError from attaching no window is
    // accepted.
    try {
        AttachSurface(nullptr, ID_GRAPHIC, true);
    } catch (const RunTimeError&) {
    }
    DRAWMAZE();
    // The earlier surface keeps its pixels although a maze is ready to draw, while the title below
    // still changes.
    QCOMPARE(FirstDifference(w.surface->picture(), before), QString());
    QCOMPARE(w.window->windowTitle(), QString::fromStdString(CaptionText(10)));
}

QTEST_MAIN(TestDrawMaze)
#include "test_draw_maze.moc"
