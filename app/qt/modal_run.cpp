// The modal run: initialisation, show, the stored placement, one first fit, then the event loop.
#include "app/qt/modal_run.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "app/qt/dlgproc.h"
#include "app/qt/error_guard.h"
#include "app/qt/main_window.h"
#include "core/qt/handles.h"
#include "settings/qt/window_placement.h"

namespace {

// Under a window manager the frame is known only some time after the window is mapped.
constexpr int FrameWaitMs = 500;

template <typename Done>
void ProcessEventsUntil(Done done, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!done()) QThread::msleep(1);
    }
}

}  // namespace

void OpenMainWindow() {
    auto* window = dynamic_cast<MainWindowWidget*>(MainWindow);
    if (!window) return;
    GuardedDLGPROC(window, WM_INITDIALOG, reinterpret_cast<uintptr_t>(window), 0);
    window->showNormal();
    window->raise();
    window->activateWindow();
    // Only now are the frame margins known, so the stored outer frame can be met exactly.
    ProcessEventsUntil([window] { return FrameKnown(window); }, FrameWaitMs);
    if (RequestedFrame.isValid()) {
        PlaceWindowFrame(window, RequestedFrame);
        ProcessEventsUntil([window] { return window->frameGeometry() == RequestedFrame; },
                           FrameWaitMs);
    }
    window->AttachHandler();
}

int RunModal() {
    OpenMainWindow();
    QApplication::exec();
    return 0;
}
