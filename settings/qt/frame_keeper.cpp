// Keeping the main window's stored outer frame while its window manager settles the frame.
#include "settings/qt/frame_keeper.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "settings/qt/window_placement.h"

namespace {

// Qt tells no event when only the frame's margins change, so they are looked at this often.
constexpr int LookMs = 40;

QMargins MarginsOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

struct KeptFrame {
    QPointer<QWidget> window;
    QRect frame;
    QRect placed;  // the client area as last placed or seen
    QMargins margins;
    QElapsedTimer clock;
    int milliseconds;
};

// One look: true while the frame is still kept.
bool LookAgain(KeptFrame& kept) {
    QWidget* window = kept.window;
    if (!window || !window->isVisible() || window->windowState() != Qt::WindowNoState ||
        kept.clock.hasExpired(kept.milliseconds))
        return false;
    const QMargins margins = MarginsOf(window);
    if (margins == kept.margins) return window->geometry() == kept.placed;
    PlaceWindowFrame(window, kept.frame);
    kept.placed = window->geometry();
    kept.margins = margins;
    return true;
}

}  // namespace

void KeepWindowFrame(QWidget* window, const QRect& frame, int milliseconds) {
    if (!window || !frame.isValid()) return;
    KeptFrame kept{window, frame, window->geometry(), MarginsOf(window), {}, milliseconds};
    kept.clock.start();
    auto* timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, kept]() mutable {
        if (!LookAgain(kept)) timer->deleteLater();
    });
    timer->start(LookMs);
}
