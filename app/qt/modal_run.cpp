// The modal run: initialisation, show, the stored placement, one first fit, then the event loop.
#include "app/qt/modal_run.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/qt/accessibility.h"
#include "app/qt/main_window.h"
#include "app/qt/messages.h"
#include "core/qt/handles.h"
#include "settings/qt/window_placement.h"

namespace {

// Under a window manager the frame is known only some time after the window is mapped.
constexpr int FrameWaitMs = 500;
// The window system tells the frame without an event to the window, so it is looked at this often.
constexpr int FrameCheckMs = 1;

// Runs an event loop until done() holds or the time is up.
template <typename Done>
void RunEventsUntil(Done done, int milliseconds) {
    if (done()) return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(FrameCheckMs);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void OpenMainWindow(WindowHandler handler) {
    auto* window = dynamic_cast<MainWindowWidget*>(MainWindow);
    if (!window) return;
    handler(window, WM_INITDIALOG, reinterpret_cast<uintptr_t>(window), 0);
    window->showNormal();
    window->raise();
    window->activateWindow();
    // Only now are the frame margins known, so the stored outer frame can be met exactly.
    RunEventsUntil([window] { return FrameKnown(window); }, FrameWaitMs);
    if (RequestedFrame.isValid()) {
        PlaceWindowFrame(window, RequestedFrame);
        RunEventsUntil([window] { return window->frameGeometry() == RequestedFrame; }, FrameWaitMs);
    }
    window->AttachHandler(handler);
    AnnounceFromNowOn();
}

int RunModal(WindowHandler handler) {
    OpenMainWindow(handler);
    QApplication::exec();
    return 0;
}
