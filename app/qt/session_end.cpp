// Signals are turned into events on the event loop with a self-pipe: the handler only writes
// the signal's number into the pipe; a socket notifier reads it in the event loop, where the
// close runs as any other.
#include "app/qt/session_end.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "app/qt/error_box.h"
#include "app/qt/error_guard.h"
#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "core/qt/handles.h"
#include "settings/qt/last_known_settings.h"
#include "settings/settings_file.h"

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

int SignalPipe[2] = {-1, -1};
QtMessageHandler ToolkitMessageHandler = nullptr;

void WriteSignalNumber(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
    errno = saved;
}

void DrainSignalPipe() {
    unsigned char bytes[64];
    while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

// Under the error box waits what it interrupted (at start-up even the window's handler, which
// would save): the settings are stored as last known and the process ends at once, as a close
// would have ended it.
[[noreturn]] void EndUnderErrorBox() {
    try {
        StoreLastKnownSettings();
    } catch (const std::exception&) {
        // Short of memory even for the save: ended all the same, as a close whose save fails.
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

// As a close does: before the window's handler is attached the close waits for it (the window
// carries it out then); after, the handler saves and every event loop, a modal one included,
// is left.
void EndAsClosed() {
    DrainSignalPipe();
    if (ErrorBoxOpen()) EndUnderErrorBox();
    if (!MainWindow) return;
    if (!WindowHandlerAttached()) {
        MainWindow->close();
        return;
    }
    SendToMainWindow(WM_DESTROY, 0, 0);
    // Every event loop ends; the main routine returns 0 whatever ended it, so no code is given.
    QCoreApplication::exit();
}

bool CatchEndingSignals() {
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int number : EndingSignals)
        sigaction(number, &action, nullptr);
    return true;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
bool WaylandConnectionBroke() {
    auto* wayland = qApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland && wayland->display() && wl_display_get_error(wayland->display()) != 0;
}
void WatchWaylandConnection() {}
#else
// Qt 6.4 has no public interface to its Wayland connection. A connection of the program's own
// to the same compositor tells instead: a compositor that is there answers it at once; one that
// is going ends it (it closes its clients one by one, so it may not have reached this one yet).
wl_display* OwnWaylandConnection = nullptr;
std::mutex OwnWaylandConnectionUse;

void WatchWaylandConnection() {
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        OwnWaylandConnection = wl_display_connect(nullptr);
}

void Answered(void* data, wl_callback*, uint32_t) {
    *static_cast<bool*>(data) = true;
}

// Whether the compositor answers a sync on the program's own connection within a second.
bool CompositorAnswers(wl_display* connection) {
    static const wl_callback_listener listener = {Answered};
    bool answered = false;
    wl_callback* sync = wl_display_sync(connection);
    wl_callback_add_listener(sync, &listener, &answered);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!answered && wl_display_flush(connection) >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched = {wl_display_get_fd(connection), POLLIN, 0};
        if (left.count() <= 0 || poll(&watched, 1, int(left.count())) <= 0) break;
        if (wl_display_dispatch(connection) < 0) break;
    }
    wl_callback_destroy(sync);
    return answered;
}

bool WaylandConnectionBroke() {
    const std::lock_guard<std::mutex> use(OwnWaylandConnectionUse);
    if (!OwnWaylandConnection) return false;
    return wl_display_get_error(OwnWaylandConnection) != 0 ||
           !CompositorAnswers(OwnWaylandConnection);
}
#endif

// The connection to the X server or the Wayland compositor has failed for good.
bool DisplayConnectionBroke() {
    if (!qApp) return false;  // the application is gone: the main routine has returned
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
    return WaylandConnectionBroke();
}

// Once only, though the at-exit handler may follow the message handler, and on Wayland more than
// one of the toolkit's threads may report the break: each waits until the settings are stored,
// since the first to return ends the process.
void StoreIfDisplayConnectionBroke() {
    static std::recursive_mutex storing;
    static bool stored = false;
    const std::lock_guard<std::recursive_mutex> once(storing);
    if (stored || !DisplayConnectionBroke()) return;
    stored = true;
    StoreLastKnownSettings();
}

// When the display connection breaks, the toolkit logs a warning and ends the process: through
// exit() on X11, which runs the at-exit handlers, and through _exit() on Wayland, where its
// warning is the last code of ours to run. Whatever a message says, the connection's own state
// tells whether it broke. Debug and information lines, which no break gives, are not looked into.
void WatchToolkitMessages(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) StoreIfDisplayConnectionBroke();
    if (ToolkitMessageHandler) ToolkitMessageHandler(type, context, message);
}

}  // namespace

void HandleSessionEnd() {
    if (CatchEndingSignals()) {
        auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, EndAsClosed);
    }
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager&) { RunGuarded([] { SETTINGS("save"); }); });
    WatchWaylandConnection();
    ToolkitMessageHandler = qInstallMessageHandler(WatchToolkitMessages);
    std::atexit(StoreIfDisplayConnectionBroke);
}
