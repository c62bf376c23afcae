// On a screen with two device pixels per logical pixel the picture is shown unsmoothed: every
// logical pixel becomes a 2 x 2 block of exactly its colour.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "core/ids.h"
#include "draw/qt/graphic_surface.h"

class TestSurfaceHighDpi : public QObject {
    Q_OBJECT
  private slots:
    void pixelsStaySharp();
};

void TestSurfaceHighDpi::pixelsStaySharp() {
    QWidget window;
    window.resize(64, 100);
    // At the window's origin: the offscreen screen grabs only the first 64 x 100 device pixels.
    auto* surface = new SurfaceWidget(&window, ID_GRAPHIC);
    surface->setGeometry(0, 0, 64, 100);
    AttachSurface(&window, ID_GRAPHIC, true);
    QCOMPARE(window.devicePixelRatio(), 2.0);
    QImage& picture = surface->picture();
    QCOMPARE(picture.size(), QSize(64, 100));  // logical pixels
    for (int y = 0; y < 100; ++y)  // a one-pixel checkerboard: any smoothing mixes its colours
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 0) : qRgb(0, 0, 255));
    RefreshSurface();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QImage shown =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(64, 100));  // device pixels: logical 32 x 50
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 64; ++x)
            QVERIFY2(shown.pixel(x, y) == picture.pixel(x / 2, y / 2),
                     qPrintable(QString("device pixel (%1,%2)").arg(x).arg(y)));
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSurfaceHighDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_surface_high_dpi.moc"
