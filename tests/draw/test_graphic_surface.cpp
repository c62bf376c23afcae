// The graphic surface: targets, pixel rules of the drawing operations, resizing, deferred redraw.
#include <malloc.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <climits>

#include "core/procedure_trace.h"
#include "draw/qt/graphic_surface.h"
#include "draw/qt/surface_target.h"
#include "surface_window.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand with C linkage so that the name resolves to the sanitizer's runtime. HeldBytes
// calls it because mallinfo2 describes the C library's own heap, which the sanitizer replaces.
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // AddressSanitizer's allocator
#endif

namespace {
// Laid down before drawing so that untouched pixels stand out. PaintPattern cannot produce it on
// the small pictures used with it: red equals x there, and x stays below 0x80.
constexpr QRgb Marker = 0xFF808080;
// QRgb keeps red in the third byte, so Red here is compared with qRgb(255, 0, 0), not with its own
// number.
constexpr int32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;  // 0x00BBGGRR

QImage Filled(QSize size, QRgb rgb) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

// A picture whose every pixel tells where it is.
void PaintPattern(QImage& picture) {
    // Pixel (3, 4) becomes qRgb(3, 4, 73), as 3 * 7 + 4 * 13 = 73. The pattern repeats after 256
    // pixels in either direction, so a misplacement smaller than that changes the pixel.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF));
}

// The error number raised by attaching, or 0.
template <typename Attach>
int ErrorOf(Attach attach) {
    // Another exception type passes through and fails the test. Some callers ignore the number and
    // use this just to swallow the expected error.
    try {
        attach();
    } catch (const RunTimeError& e) {
        return e.number;
    }
    return 0;
}

// Bytes the process holds from the allocator (AddressSanitizer's own, when it replaces it).
size_t HeldBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts the bytes in use inside the heap and hblkhd those in separately mapped
    // blocks. Large pictures usually land in mapped blocks, so the first figure alone would miss
    // them.
    return info.uordblks + info.hblkhd;
#endif
}

// What the screen shows of the surface, read back from the window's backing store.
QImage Shown(const SurfaceWindow& w) {
    // Pending paint events have to run first, or the grab would return the picture from before
    // them. The surface's geometry is relative to its window, which is also what grabWindow
    // expects.
    QCoreApplication::processEvents();
    const QRect area = w.surface->geometry();
    return w.window->screen()
        ->grabWindow(w.window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
}  // namespace

// Drawing calls go to one attached target shared by the whole process, so each test sets up its
// own window or memory bitmap first. Creating a SurfaceWindow already attaches its surface for
// deferred redraw. A slot with a _data partner runs once per row of that table.
class TestGraphicSurface : public QObject {
    Q_OBJECT
  private slots:
    void attachRejectsNonSurfaces_data();
    void attachRejectsNonSurfaces();
    void operationsWithoutTargetDoNothing();
    void clearUsesBackgroundFromCreation();
    void fillBoxCovers_data();
    void fillBoxCovers();
    void colorsUseLow24Bits_data();
    void colorsUseLow24Bits();
    void copyAreaCopies_data();
    void copyAreaCopies();
    void copyAreaWithinOnePicture();
    void resizeKeepsOverlap_data();
    void resizeKeepsOverlap();
    void resizeReusesMemory();
    void shrinkingFarGivesMemoryBack();
    void paintedPictureShownAndRead_data();
    void paintedPictureShownAndRead();
    void resizeLeavesCopiesIntact();
    void newMemoryBitmap_data();
    void newMemoryBitmap();
    void newBitmapEndsTheOldOne();
    void deferredRedrawWaitsForRefresh();
    void immediateRedrawShowsAtOnce();
};

void TestGraphicSurface::attachRejectsNonSurfaces_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("null window") << 0;
    QTest::newRow("wrong control id") << 1;
    QTest::newRow("window without surface") << 2;
    QTest::newRow("null bitmap") << 3;
    QTest::newRow("empty image") << 4;
    QTest::newRow("8-bit image") << 5;
}

// A rejected attach must raise the error and also drop the earlier target. The check before the
// attempt proves that a surface was attached, so the null results afterwards come from the failed
// call.
void TestGraphicSurface::attachRejectsNonSurfaces() {
    QFETCH(int, kind);
    SurfaceWindow w;
    QWidget plain;
    QImage empty, indexed(4, 4, QImage::Format_Indexed8);
    QCOMPARE(AttachedSurface(), w.surface);
    const int error = ErrorOf([&] {
        switch (kind) {
            case 0:
                AttachSurface(nullptr, ID_GRAPHIC, true);
                break;
            case 1:
                AttachSurface(w.window.get(), ID_TOOLBAR, true);
                break;
            case 2:
                AttachSurface(&plain, ID_GRAPHIC, true);
                break;
            case 3:
                AttachSurface(BitmapHandle(nullptr));
                break;
            case 4:
                AttachSurface(&empty);
                break;
            default:
                AttachSurface(&indexed);
                break;
        }
    });
    QCOMPARE(error, ErrIllegalFunctionCall);
    QCOMPARE(AttachedSurface(), nullptr);
    QCOMPARE(AttachedBitmap(), nullptr);
}

void TestGraphicSurface::operationsWithoutTargetDoNothing() {
    SurfaceWindow w;
    PaintPattern(w.surface->picture());
    const QImage before = Snapshot(w.surface->picture());
    // The failed attach serves here to detach the surface while its window stays alive, so a
    // drawing call that still reached it would change its pixels or size.
    ErrorOf([&] { AttachSurface(nullptr, ID_GRAPHIC, true); });
    ClearSurface();
    FillBox(0, 0, 50, 50, Red, Red);
    // The source is named in the call and does exist; it is the missing target that has to stop
    // the copy.
    CopyArea(w.window.get(), ID_GRAPHIC, 0, 0, 10, 10, 20, 20);
    SetSurfaceClientSize(10, 10);
    RefreshSurface();
    QCOMPARE(w.surface->size(), QSize(400, 300));
    QCOMPARE(FirstDifference(w.surface->picture(), before), QString());
}

void TestGraphicSurface::clearUsesBackgroundFromCreation() {
    const QPalette original = QGuiApplication::palette();
    SurfaceWindow w;
    const QRgb face = original.color(QPalette::Window).rgb();
    QCOMPARE(w.surface->background(), face);
    QPalette changed = original;
    changed.setColor(QPalette::Window, QColor(1, 2, 3));
    QGuiApplication::setPalette(changed);
    // Without this fill the surface might already show the background, and a clear that did
    // nothing would pass.
    FillBox(0, 0, 400, 300, Red, Red);
    ClearSurface();
    // Restored before the comparison, because a failing QCOMPARE returns from the function and
    // would leave the changed palette to later tests.
    QGuiApplication::setPalette(original);
    QCOMPARE(FirstDifference(w.surface->picture(), Filled({400, 300}, face)), QString());
}

void TestGraphicSurface::fillBoxCovers_data() {
    QTest::addColumn<QRect>("corners");  // (x1, y1) and (x2, y2) as left/top and right/bottom
    QTest::newRow("inside") << QRect(QPoint(2, 3), QPoint(7, 8));
    QTest::newRow("one pixel") << QRect(QPoint(4, 4), QPoint(5, 5));
    // Columns 4 and 5 are both edges, as are rows 4 and 5, so the fill colour must not appear.
    QTest::newRow("two by two, all border") << QRect(QPoint(4, 4), QPoint(6, 6));
    QTest::newRow("one wide column") << QRect(QPoint(3, 1), QPoint(4, 9));
    // The border belongs to the box as given, not to its visible part. Here column 3 and row 4 are
    // red, while pixel (0, 0) is green because the left and top edges lie outside.
    QTest::newRow("cut at left and top") << QRect(QPoint(-3, -2), QPoint(4, 5));
    QTest::newRow("cut at right and bottom") << QRect(QPoint(8, 6), QPoint(20, 30));
    // The edges fall on columns -1 and 12 and rows -1 and 10, all outside the 12 x 10 bitmap, so
    // every pixel gets the fill colour.
    QTest::newRow("whole and beyond") << QRect(QPoint(-1, -1), QPoint(13, 11));
    QTest::newRow("empty width") << QRect(QPoint(5, 2), QPoint(5, 8));
    QTest::newRow("inverted") << QRect(QPoint(8, 8), QPoint(2, 2));
    QTest::newRow("outside") << QRect(QPoint(12, 0), QPoint(15, 5));
}

void TestGraphicSurface::fillBoxCovers() {
    QFETCH(QRect, corners);
    // QRect merely carries the four numbers: right() and bottom() return the second point
    // unchanged. QRect's own width would count that point, whereas FillBox leaves it out.
    const int x1 = corners.left(), y1 = corners.top(), x2 = corners.right(), y2 = corners.bottom();
    BitmapHandle bitmap = NewMemoryBitmap(12, 10);
    QVERIFY(bitmap);
    bitmap->fill(Marker);
    AttachSurface(bitmap);
    // The border colour comes before the fill colour.
    FillBox(x1, y1, x2, y2, Red, Green);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            // The second corner is excluded: (2, 3) to (7, 8) covers columns 2 to 6 and rows 3 to
            // 7.
            const bool inside = x >= x1 && x < x2 && y >= y1 && y < y2;
            const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
            const QRgb expected = !inside ? Marker : edge ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
            QVERIFY2(bitmap->pixel(x, y) == expected, qPrintable(QString("(%1,%2)").arg(x).arg(y)));
        }
}

void TestGraphicSurface::colorsUseLow24Bits_data() {
    QTest::addColumn<int>("color");
    QTest::addColumn<uint>("rgb");
    QTest::newRow("red low byte") << 0x000000FF << uint(qRgb(0xFF, 0, 0));
    QTest::newRow("0x00BBGGRR") << 0x00123456 << uint(qRgb(0x56, 0x34, 0x12));
    // All bits of -1 are set, so its low 24 bits give 0xFF for each of the three colours.
    QTest::newRow("-1 is white") << -1 << uint(qRgb(0xFF, 0xFF, 0xFF));
    QTest::newRow("high byte ignored") << 0x7F000000 << uint(qRgb(0, 0, 0));
}

void TestGraphicSurface::colorsUseLow24Bits() {
    QFETCH(int, color);
    QFETCH(uint, rgb);
    SurfaceWindow w;
    // The box covers pixels 1 to 3 each way. Pixel (2, 2) is its one interior pixel and (1, 1)
    // lies on the border, so both colour arguments are checked.
    FillBox(1, 1, 4, 4, color, color);
    QCOMPARE(w.surface->picture().pixel(2, 2), rgb);
    QCOMPARE(w.surface->picture().pixel(1, 1), rgb);
}

void TestGraphicSurface::copyAreaCopies_data() {
    // Unlike FillBox, CopyArea includes the second corner, so equal corners copy one pixel.
    QTest::addColumn<QRect>("corners");  // source corners, both included
    QTest::addColumn<QPoint>("to");
    QTest::newRow("inside") << QRect(QPoint(3, 4), QPoint(8, 6)) << QPoint(2, 1);
    QTest::newRow("one pixel, corners equal") << QRect(QPoint(5, 5), QPoint(5, 5)) << QPoint(0, 0);
    // The target is 20 x 16, so 5 columns and 4 rows of the 10 x 10 source fit.
    QTest::newRow("cut at target right, bottom")
        << QRect(QPoint(0, 0), QPoint(9, 9)) << QPoint(15, 12);
    // The first 4 columns and 3 rows fall outside, so target pixel (0, 0) receives source pixel
    // (14, 13).
    QTest::newRow("negative target position")
        << QRect(QPoint(10, 10), QPoint(19, 15)) << QPoint(-4, -3);
    // The source is 40 x 30, so just columns 35 to 39 and rows 25 to 29 exist. The rest of the
    // target rectangle must keep its marker and not be filled with anything.
    QTest::newRow("source beyond its picture")
        << QRect(QPoint(35, 25), QPoint(50, 40)) << QPoint(1, 1);
    // Cutting the source must not shift it: its pixel (0, 0) still lands 3 columns and 2 rows into
    // the target rectangle, at (9, 8).
    QTest::newRow("source before its picture")
        << QRect(QPoint(-3, -2), QPoint(2, 1)) << QPoint(6, 6);
    QTest::newRow("inverted copies nothing") << QRect(QPoint(8, 8), QPoint(2, 2)) << QPoint(0, 0);
}

void TestGraphicSurface::copyAreaCopies() {
    QFETCH(QRect, corners);
    QFETCH(QPoint, to);
    SurfaceWindow w({40, 90});  // surface 40 x 30
    PaintPattern(w.surface->picture());
    const QImage source = Snapshot(w.surface->picture());
    BitmapHandle bitmap = NewMemoryBitmap(20, 16);
    bitmap->fill(Marker);
    // The bitmap takes over as target, while the window's surface stays usable as the source named
    // in CopyArea.
    AttachSurface(bitmap);
    const int x1 = corners.left(), y1 = corners.top(), x2 = corners.right(), y2 = corners.bottom();
    CopyArea(w.window.get(), ID_GRAPHIC, x1, y1, x2, y2, to.x(), to.y());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            // Works backwards from a target pixel to the source pixel that would land on it. The
            // target loop itself takes care of the cut at the bitmap's edges.
            const int sx = x - to.x() + x1, sy = y - to.y() + y1;
            const bool copied =
                sx >= x1 && sx <= x2 && sy >= y1 && sy <= y2 && source.rect().contains(sx, sy);
            const QRgb expected = copied ? source.pixel(sx, sy) : Marker;
            QVERIFY2(bitmap->pixel(x, y) == expected, qPrintable(QString("(%1,%2)").arg(x).arg(y)));
        }
}

// Source and target overlap, so a plain copy from the top down would read pixels it had already
// overwritten. The result must look as if the whole source had been read first, which is why the
// expected pixels come from a separate copy.
void TestGraphicSurface::copyAreaWithinOnePicture() {
    SurfaceWindow w({40, 90});
    PaintPattern(w.surface->picture());
    QImage expected = Snapshot(w.surface->picture());
    const QImage before = expected.copy();
    for (int y = 0; y <= 20; ++y)  // rectangle (2,3)-(22,23) moved by (+3, +4)
        for (int x = 0; x <= 20; ++x)
            if (x + 5 < 40 && y + 7 < 30)
                expected.setPixel(x + 5, y + 7, before.pixel(x + 2, y + 3));
    CopyArea(w.window.get(), ID_GRAPHIC, 2, 3, 22, 23, 5, 7);
    QCOMPARE(FirstDifference(w.surface->picture(), expected), QString());
}

void TestGraphicSurface::resizeKeepsOverlap_data() {
    QTest::addColumn<bool>("bitmap");
    QTest::newRow("control") << false;
    QTest::newRow("memory bitmap") << true;
}

void TestGraphicSurface::resizeKeepsOverlap() {
    QFETCH(bool, bitmap);
    SurfaceWindow w({40, 90});
    // Made for both rows. In the control row the surface must remain the target after this call,
    // since nothing attaches it again.
    BitmapHandle memory = NewMemoryBitmap(40, 30);
    if (bitmap) AttachSurface(memory);
    // A reference to the same QImage through all steps, so resizing has to change the picture in
    // place.
    QImage& picture = bitmap ? *memory : w.surface->picture();
    PaintPattern(picture);
    const QRgb background =
        bitmap ? QGuiApplication::palette().color(QPalette::Window).rgb() : w.surface->background();
    QImage model = Snapshot(picture);
    // Grow one side and shrink the other, collapse to the least size, then grow back.
    const QSize steps[] = {{55, 20}, {30, 45}, {0, -3}, {40, 30}, {70, 60}};
    for (const QSize step : steps) {
        SetSurfaceClientSize(step.width(), step.height());
        const QSize size = step.expandedTo({1, 1});
        QImage next = Filled(size, background);
        for (int y = 0; y < std::min(size.height(), model.height()); ++y)
            for (int x = 0; x < std::min(size.width(), model.width()); ++x)
                next.setPixel(x, y, model.pixel(x, y));
        model = next;
        QCOMPARE(FirstDifference(picture, model), QString());
        if (!bitmap) QCOMPARE(w.surface->geometry(), QRect(QPoint(0, 60), size));
    }
}

void TestGraphicSurface::resizeReusesMemory() {
    SurfaceWindow w;
    SetSurfaceClientSize(800, 600);
    // constBits does not detach, so taking the address cannot itself move the pixels.
    const uchar* memory = w.surface->picture().constBits();
    // The last step leaves a quarter of the pixels and still has to keep the memory. The next test
    // covers a shrink large enough to release it.
    for (const QSize step : {QSize(790, 590), QSize(800, 600), QSize(400, 300)}) {
        SetSurfaceClientSize(step.width(), step.height());
        QCOMPARE(w.surface->picture().constBits(), memory);
    }
}

void TestGraphicSurface::shrinkingFarGivesMemoryBack() {
    SurfaceWindow w;
    SetSurfaceClientSize(3840, 2100);
    PaintPattern(w.surface->picture());
    const size_t large = HeldBytes();
    SetSurfaceClientSize(400, 300);
    // The last pixel of the kept part, expected as (143, 43, 24), shows that the pattern survived
    // the move to less memory.
    QCOMPARE(w.surface->picture().pixel(399, 299),
             qRgb(399 & 0xFF, 299 & 0xFF, (399 * 7 + 299 * 13) & 0xFF));
    // At least half of the large picture's 32,256,000 bytes must be gone, which leaves room for
    // the small picture and unrelated allocations. The half is added on the left because
    // subtracting unsigned sizes would wrap if the held amount had grown.
    QVERIFY2(HeldBytes() + 3840 * 2100 * 4 / 2 < large,
             qPrintable(QString::number(large - HeldBytes())));
}

void TestGraphicSurface::paintedPictureShownAndRead_data() {
    QTest::addColumn<QList<QSize>>("resizes");
    QTest::addColumn<QRect>("repainted");  // empty: the whole control
    QTest::addColumn<QSize>("kept");       // where the painter's pixels stay
    QTest::newRow("as painted") << QList<QSize>{} << QRect() << QSize(120, 80);
    // What survives is the least width and the least height reached on the way, here both from the
    // first step.
    QTest::newRow("shrunk, then grown")
        << QList<QSize>{{60, 30}, {90, 70}, {120, 80}} << QRect() << QSize(60, 30);
    // The width is cut in the first step and the height in the second, so 50 x 25 survives
    // although the picture never had that size.
    QTest::newRow("narrower, then lower")
        << QList<QSize>{{50, 80}, {120, 25}, {120, 80}} << QRect() << QSize(50, 25);
    QTest::newRow("one part repainted") << QList<QSize>{} << QRect(13, 7, 30, 20) << QSize(120, 80);
}

void TestGraphicSurface::paintedPictureShownAndRead() {
    QFETCH(QList<QSize>, resizes);
    QFETCH(QRect, repainted);
    QFETCH(QSize, kept);
    SurfaceWindow w({120, 140});
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // Puts a known red on the screen before the painter is set. The row that repaints one part
    // relies on it, because the pixels outside that part must still show this red.
    FillBox(0, 0, 120, 80, Red, Red);
    RefreshSurface();
    QTRY_COMPARE(Shown(w).pixel(60, 40), qRgb(255, 0, 0));
    // A painter that tells each pixel where it is, whatever part of the picture it is asked for.
    PaintTarget([](const PixelView& view, QPoint origin) {
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                view.row(y)[x] = Marker ^ qRgb(origin.x() + x, origin.y() + y, 0);
    });
    // No refresh comes between setting the painter and these resizes, so its pixels must be cut
    // and lost as if they had been drawn at once.
    for (const QSize& size : resizes)
        SetSurfaceClientSize(size.width(), size.height());
    QImage expected = Filled({120, 80}, w.surface->background());
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x)
            expected.setPixel(x, y, Marker ^ qRgb(x, y, 0));
    if (repainted.isEmpty()) {
        RefreshSurface();
    } else {
        // Asks Qt to repaint this rectangle alone, without RefreshSurface.
        w.surface->update(repainted);
        const QImage before = Filled({120, 80}, qRgb(255, 0, 0));
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                if (!repainted.contains(x, y)) expected.setPixel(x, y, before.pixel(x, y));
    }
    // The centre of an empty QRect() works out as (0, 0), so one wait serves all rows. Waiting for
    // a pixel lets the paint arrive before the whole picture is compared.
    QTRY_COMPARE(Shown(w).pixel(repainted.center()), expected.pixel(repainted.center()));
    QCOMPARE(FirstDifference(Shown(w), expected), QString());
    // In the partial row expected contains old red from the screen, so it does not describe the
    // picture.
    if (repainted.isEmpty()) QCOMPARE(FirstDifference(w.surface->picture(), expected), QString());
}

void TestGraphicSurface::resizeLeavesCopiesIntact() {
    SurfaceWindow w({40, 90});
    PaintPattern(w.surface->picture());
    // The copy shares its pixels with the surface until one side detaches. Resizing in reused
    // memory, clearing and filling must therefore not write into it.
    const QImage held = w.surface->picture();  // a shallow copy, as a clipboard might keep
    const QImage expected = Snapshot(held);
    SetSurfaceClientSize(20, 10);
    ClearSurface();
    SetSurfaceClientSize(60, 50);
    FillBox(0, 0, 60, 50, Red, Red);
    QCOMPARE(FirstDifference(held, expected), QString());
    // Shows that the drawing did reach the surface, so held is not unchanged merely because
    // nothing was drawn.
    QCOMPARE(w.surface->picture().pixel(59, 49), qRgb(255, 0, 0));
}

void TestGraphicSurface::newMemoryBitmap_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("made");
    QTest::newRow("7 x 3") << 7 << 3 << true;
    QTest::newRow("1 x 1") << 1 << 1 << true;
    QTest::newRow("zero width") << 0 << 5 << false;
    QTest::newRow("zero height") << 5 << 0 << false;
    QTest::newRow("negative") << -4 << -4 << false;
    // At 32 bits a pixel one row would need 3,200,000,000 bits, more than an int can count.
    QTest::newRow("too wide for a row") << 100000000 << 2 << false;
    QTest::newRow("largest ints") << INT_MAX << INT_MAX << false;
}

void TestGraphicSurface::newMemoryBitmap() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, made);
    BitmapHandle bitmap = NewMemoryBitmap(width, height);
    QCOMPARE(bitmap != nullptr, made);
    if (!made) return;
    QCOMPARE(bitmap->size(), QSize(width, height));
    QCOMPARE(bitmap->format(), QImage::Format_RGB32);
    AttachSurface(bitmap);
    FillBox(0, 0, width, height, Blue, Blue);
    // The far corner proves that the memory covers the full size, for example pixel (6, 2) of 7 x
    // 3.
    QCOMPARE(bitmap->pixel(width - 1, height - 1), qRgb(0, 0, 255));
}

void TestGraphicSurface::newBitmapEndsTheOldOne() {
    BitmapHandle first = NewMemoryBitmap(4, 4);
    AttachSurface(first);
    QCOMPARE(AttachedBitmap(), first);
    // Creating a bitmap detaches the previous one even before the new one is attached. The test
    // does not look into first after this call.
    BitmapHandle second = NewMemoryBitmap(5, 5);
    QVERIFY(second);
    QCOMPARE(AttachedBitmap(), nullptr);
    FillBox(0, 0, 5, 5, Red, Red);  // nothing attached: must not touch the ended bitmap
    AttachSurface(second);
    QCOMPARE(AttachedBitmap(), second);
}

void TestGraphicSurface::deferredRedrawWaitsForRefresh() {
    SurfaceWindow w({120, 140});
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    FillBox(0, 0, 120, 80, Red, Red);
    RefreshSurface();
    QTRY_COMPARE(Shown(w).pixel(60, 40), qRgb(255, 0, 0));
    FillBox(0, 0, 120, 80, Blue, Blue);
    // Gives the event loop time to deliver a repaint that came too early; without the wait the
    // next check could pass by chance.
    QTest::qWait(50);
    // The picture already holds blue, but the screen must still show the red of the last refresh.
    QCOMPARE(FirstDifference(Shown(w), Filled({120, 80}, qRgb(255, 0, 0))), QString());
    RefreshSurface();
    QTRY_COMPARE(Shown(w).pixel(60, 40), qRgb(0, 0, 255));
    QCOMPARE(FirstDifference(Shown(w), Filled({120, 80}, qRgb(0, 0, 255))), QString());
}

void TestGraphicSurface::immediateRedrawShowsAtOnce() {
    SurfaceWindow w({120, 140});
    // Attaches the surface again with false as the last argument, which replaces the deferred
    // mode. The fill below must then reach the screen without RefreshSurface.
    AttachSurface(w.window.get(), ID_GRAPHIC, false);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    FillBox(10, 10, 30, 30, Green, Green);
    QTRY_COMPARE(Shown(w).pixel(20, 20), qRgb(0, 255, 0));
}

QTEST_MAIN(TestGraphicSurface)
#include "test_graphic_surface.moc"
