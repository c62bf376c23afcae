// One flush per shrink on X11: the expose Qt adds after a shrink is dropped once the resize has
// painted the window whole, and every other expose still reaches the window; the screen shows
// what was painted last. And the fault itself: without the filter, a shrink is followed by an
// expose on exactly the Qt versions that are said to need the filter.
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/qt/qt_faults.h"
#include "app/qt/shrink_expose.h"

namespace {

// Paints itself in a new colour at every paint.
class ColourWidget : public QWidget {
  public:
    QRgb colour = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        colour = qRgb(40 + paints_ % 200, 200 - paints_ % 150, 90);
        ++paints_;
        QPainter(this).fillRect(rect(), QColor(colour));
    }

  private:
    int paints_ = 0;
};

// Counts the exposes that get past the filters installed after it.
class ExposeCounter : public QObject {
  public:
    int exposes = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose) ++exposes;
        return false;
    }
};

// Every pixel the X server shows of the widget has its last colour.
bool ScreenShows(const ColourWidget& widget) {
    const QImage shot = widget.screen()->grabWindow(widget.winId()).toImage();
    if (shot.size() != widget.size()) return false;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            if (shot.pixel(x, y) != widget.colour) return false;
    return true;
}

}  // namespace

class TestShrinkExpose : public QObject {
    Q_OBJECT
  private slots:
    void shrinkSendsNoSecondExposeAndGrowKeepsItsOwn();
    void qtExposesAfterAShrinkWhereSaidTo();
};

void TestShrinkExpose::shrinkSendsNoSecondExposeAndGrowKeepsItsOwn() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("X11 only");
    ColourWidget window;
    window.resize(300, 200);
    window.winId();  // the platform window, so that the counter is installed first
    ExposeCounter counter;
    window.windowHandle()->installEventFilter(&counter);
    DropRepeatedShrinkFlush(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(counter.exposes >= 1);  // the first expose after mapping passes

    const struct {
        QSize size;
        int exposes;  // reaching the window after the step
    } steps[] = {{{280, 190}, 0}, {{270, 180}, 0}, {{300, 200}, 1}, {{290, 200}, 0}};
    for (const auto& step : steps) {
        QTest::qWait(100);  // nothing left over from the step before
        counter.exposes = 0;
        window.resize(step.size);
        QTRY_COMPARE(window.windowHandle()->size(), step.size);
        QTest::qWait(200);
        QCOMPARE(counter.exposes, step.exposes);
        QTRY_VERIFY(ScreenShows(window));
    }
}

void TestShrinkExpose::qtExposesAfterAShrinkWhereSaidTo() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("X11 only");
    ColourWidget window;
    window.resize(300, 200);
    window.winId();
    ExposeCounter counter;
    window.windowHandle()->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QSize size : {QSize(280, 190), QSize(270, 200)}) {
        QTest::qWait(100);
        counter.exposes = 0;
        window.resize(size);
        QTRY_COMPARE(window.windowHandle()->size(), size);
        QTest::qWait(200);
        QCOMPARE(counter.exposes > 0, QtRepeatsShrinkFlush());
    }
}

QTEST_MAIN(TestShrinkExpose)
#include "test_shrink_expose.moc"
