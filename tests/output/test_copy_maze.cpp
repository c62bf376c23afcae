// COPYMAZE: the maze cells on the clipboard, from the surface's picture.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "core/procedure_trace.h"
#include "draw/draw_maze.h"
#include "draw/qt/graphic_surface.h"
#include "maze/maze_state.h"
#include "output/copy_maze.h"
#include "settings/colors.h"
#include "surface_fixture.h"

namespace {

QImage ClipboardImage() {
    return QGuiApplication::clipboard()->image();
}

// The surface picture's pixels (WallSize + u, WallSize + v) against the image's (u, v).
bool MatchesSurface(const QImage& image, const QImage& picture) {
    // Skips a margin one cell wide: at WallSize 10, image pixel (0, 0) is compared with picture
    // pixel (10, 10). The picture must hold the whole maze, because QImage::copy fills whatever
    // lies beyond its edges with zero pixels.
    const QImage maze = picture.copy(WallSize, WallSize, image.width(), image.height());
    return maze.convertToFormat(QImage::Format_RGB32) ==
           image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestCopyMaze : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs init before each test slot, so no slot can pass on an image left by an earlier
    // one.
    void init() { QGuiApplication::clipboard()->clear(); }
    void copiesTheCellsWithoutMargins();
    void bmpPayloadHoldsTheSamePixels();
    void smallestMaze();
    void secondCopyReplacesTheFirst();
    void lockedMazeLargerThanSurfaceCopiesWhole();
    void impossibleSizeChangesNothing();
};

void TestCopyMaze::copiesTheCellsWithoutMargins() {
    SurfaceFixture fixture(200, 150);
    DrawMazeOf(17, 11, 10, 0.25f);
    // A deep copy, so that painting into the surface later cannot change the picture it is
    // compared with.
    const QImage before = fixture.surface->picture().copy();
    COPYMAZE();
    QCOMPARE(QByteArray(LastProcedure), QByteArray("COPYMAZE"));
    const QImage image = ClipboardImage();
    // 17 x 11 cells of 10 pixels; the 200 x 150 surface also has room for the margins that the
    // copy must leave out.
    QCOMPARE(image.size(), QSize(170, 110));
    QVERIFY(MatchesSurface(image, fixture.surface->picture()));
    // Blue walls, yellow open cells, green entrance, red exit; no dialog-face margin.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    // Opposite corners of the entrance, cell (2, 1), which covers pixels 10 to 19 across and 0 to
    // 9 down.
    QCOMPARE(image.pixel(10, 0), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(19, 9), qRgb(0, 255, 0));
    // The exit is cell (16, 11), pixels 150 to 159 across and 100 to 109 down; x = 169 is already
    // in the wall column beside it.
    QCOMPARE(image.pixel(150, 100), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(159, 109), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(169, 109), qRgb(0, 0, 255));
    QCOMPARE(FirstWrongCell(image), QString());
    // GraphicSurface is the target again and its picture is as DRAWMAZE left it.
    QCOMPARE(AttachedSurface(), fixture.surface);
    QCOMPARE(AttachedBitmap(), nullptr);
    QCOMPARE(fixture.surface->picture(), before);
}

void TestCopyMaze::bmpPayloadHoldsTheSamePixels() {
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);
    COPYMAZE();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    const QByteArray bmp = data->data(QStringLiteral("image/bmp"));
    // File header, then the 40-byte, 32-bit, bottom-up block.
    QCOMPARE(bmp.size(), 14 + 40 + 4 * 90 * 70);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(int(bmp[14]), 40);
    // The bit count sits 14 bytes into the block, which itself starts after the 14-byte file
    // header.
    QCOMPARE(int(bmp[14 + 14]), 32);
    const QImage decoded = QImage::fromData(bmp, "BMP");
    QCOMPARE(decoded.size(), QSize(90, 70));
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
             ClipboardImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(FirstWrongCell(decoded), QString());
    // The last row of the block is the image's top row: (0, 0) is a wall, blue.
    const qsizetype topRow = 14 + 40 + 4 * 90 * 69;
    // 69 rows of 90 four-byte pixels come before the top row. Bytes run blue, green, red, alpha,
    // and the explicit length keeps the zero bytes from ending the string.
    QCOMPARE(bmp.mid(topRow, 4), QByteArray("\xFF\x00\x00\xFF", 4));
}

void TestCopyMaze::smallestMaze() {
    SurfaceFixture fixture(60, 60);
    DrawMazeOf(3, 3, 5, 0.75f);
    COPYMAZE();
    const QImage image = ClipboardImage();
    QCOMPARE(image.size(), QSize(15, 15));
    QVERIFY(MatchesSurface(image, fixture.surface->picture()));
    QCOMPARE(FirstWrongCell(image), QString());
    QCOMPARE(image.pixel(7, 2), qRgb(0, 255, 0));   // entrance (2, 1)
    // At cell size 5, pixel (7, 12) lies in column 7 / 5 + 1 = 2 and row 12 / 5 + 1 = 3.
    QCOMPARE(image.pixel(7, 12), qRgb(255, 0, 0));  // exit (2, 3)
}

void TestCopyMaze::secondCopyReplacesTheFirst() {
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);
    COPYMAZE();
    QCOMPARE(ClipboardImage().pixel(0, 0), qRgb(0, 0, 255));
    // Swapping the two colours changes the picture but not its size, so only the pixels can tell
    // the second copy from the first. Both the image and the BMP bytes are checked, as either
    // could be left over.
    std::swap(WallColor, BGColor);
    DRAWMAZE();
    COPYMAZE();
    const QImage image = ClipboardImage();
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 0));
    QCOMPARE(FirstWrongCell(image), QString());
    const QImage decoded =
        QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/bmp"), "BMP");
    QCOMPARE(decoded.pixel(0, 0), qRgb(255, 255, 0));
}

void TestCopyMaze::lockedMazeLargerThanSurfaceCopiesWhole() {
    // The maze reaches beyond the right and bottom edges, the exit marker included.
    SurfaceFixture fixture(100, 80);
    LockSize = -1;
    DrawMazeOf(21, 15, 10, 0.125f);
    const QImage before = fixture.surface->picture().copy();
    COPYMAZE();
    const QImage image = ClipboardImage();
    QCOMPARE(image.size(), QSize(210, 150));
    QCOMPARE(FirstWrongCell(image), QString());
    // Pixel (195, 145) is in cell (20, 15), the exit, well outside the 100 x 80 surface, so its
    // colour cannot have come from the picture.
    QCOMPARE(image.pixel(195, 145), qRgb(255, 0, 0));
    QCOMPARE(FirstWrongCell(QImage::fromData(
                 QGuiApplication::clipboard()->mimeData()->data("image/bmp"), "BMP")),
             QString());
    QCOMPARE(AttachedSurface(), fixture.surface);
    QCOMPARE(fixture.surface->picture(), before);
    LockSize = 0;
}

// A copy refused for its size leaves the clipboard, the surface and the target as they were.
void TestCopyMaze::impossibleSizeChangesNothing() {
    struct Case {
        const char* name;
        int32_t mazeX, mazeY, wallSize;
    };
    // Side in pixels is cells times cell size: 60000001 * 40 = 2400000040 passes the largest int,
    // while 2500001 * 40 = 100000040 does not, but needs far too many bytes. The last case is
    // 11600 x 11600 pixels, 538240000 bytes against the 536870912 of 512 MiB.
    const Case cases[] = {
        {"width beyond int", 60000001, 3, 40},
        {"height beyond int", 3, 60000001, 40},
        {"width no bitmap can have", 2500001, 3, 40},
        {"locked 4095 x 4095 at cell size 10", 4095, 4095, 10},
        {"just above 512 MiB", 290, 290, 40},
    };
    SurfaceFixture fixture(120, 100);
    for (const Case& c : cases) {
        // Puts the globals changed by the previous case back and gives the clipboard a good 90 x
        // 70 image that the refused copy must leave there.
        DrawMazeOf(9, 7, 10, 0.5f);
        COPYMAZE();
        // The key identifies the image data itself, so an equal key also rules out a new image
        // with the same pixels.
        const qint64 keyBefore = ClipboardImage().cacheKey();
        const QImage before = fixture.surface->picture().copy();
        // Only the size globals change; the grid and the surface keep the 9 x 7 maze, so nothing
        // huge is carved or painted.
        MazeX = c.mazeX;
        MazeY = c.mazeY;
        WallSize = c.wallSize;
        COPYMAZE();
        QVERIFY2(ClipboardImage().cacheKey() == keyBefore, c.name);
        QVERIFY2(ClipboardImage().size() == QSize(90, 70), c.name);
        QVERIFY2(AttachedSurface() == fixture.surface, c.name);
        QVERIFY2(fixture.surface->picture() == before, c.name);
    }
}

QTEST_MAIN(TestCopyMaze)
#include "test_copy_maze.moc"
