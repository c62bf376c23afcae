// The modal run: initialisation, show, the stored placement, one first fit, then the event loop.
#include "app/qt/modal_run.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/qt/accessibility.h"
#include "app/qt/main_window.h"
#include "app/qt/messages.h"
#include "core/qt/handles.h"
#include "settings/qt/frame_keeper.h"
#include "settings/qt/window_placement.h"

namespace {

// Under a window manager the frame is known only some time after the window is mapped.
constexpr int FrameWaitMs = 500;
// And may still change for a moment after that (up to 0.45 s seen on a busy machine).
constexpr int FrameSettleMs = 5000;

// Looks at done() after each event the window receives (its exposure, moves and resizes come
// as events once the window manager has framed and placed it) and ends the loop once it holds.
class DoneWatch : public QObject {
  public:
    DoneWatch(QEventLoop& loop, std::function<bool()> done) : loop_(loop), done_(std::move(done)) {}
    bool eventFilter(QObject*, QEvent*) override {
        // Looked at once the event has been handled, when the window's geometry follows it.
        QTimer::singleShot(0, &loop_, [this] {
            if (done_()) loop_.quit();
        });
        return false;
    }

  private:
    QEventLoop& loop_;
    std::function<bool()> done_;
};

// Runs an event loop until done() holds or the time is up.
void RunEventsUntil(QWidget* window, const std::function<bool()>& done, int milliseconds) {
    if (done()) return;
    QEventLoop loop;
    DoneWatch watch(loop, done);
    window->installEventFilter(&watch);
    if (QWindow* native = window->windowHandle()) native->installEventFilter(&watch);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    window->removeEventFilter(&watch);
    if (QWindow* native = window->windowHandle()) native->removeEventFilter(&watch);
}

}  // namespace

void OpenMainWindow(WindowHandler handler) {
    auto* window = dynamic_cast<MainWindowWidget*>(MainWindow);
    if (!window) return;
    handler(window, WM_INITDIALOG, reinterpret_cast<uintptr_t>(window), 0);
    window->showNormal();
    window->raise();
    window->activateWindow();
    // Where the frame is the program's own (Qt's title bar on Wayland) its margins are known at
    // once: the outer size is met before the window is first drawn, since a compositor may
    // answer that first drawing with its size later and Qt would then take it back.
    if (RequestedFrame.isValid() && !window->windowHandle()->frameMargins().isNull())
        PlaceWindowFrame(window, RequestedFrame);
    // Only now are the frame margins known, so the stored outer frame can be met exactly.
    RunEventsUntil(
        window, [window] { return FrameKnown(window); }, FrameWaitMs);
    if (RequestedFrame.isValid()) {
        PlaceWindowFrame(window, RequestedFrame);
        RunEventsUntil(
            window, [window] { return OuterFrame(window) == RequestedFrame; }, FrameWaitMs);
        KeepWindowFrame(window, RequestedFrame, FrameSettleMs);
    }
    window->AttachHandler(handler);
    AnnounceFromNowOn();
}

int RunModal(WindowHandler handler) {
    OpenMainWindow(handler);
    QApplication::exec();
    return 0;
}
