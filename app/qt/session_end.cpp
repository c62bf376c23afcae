// Signals are turned into events on the event loop with a self-pipe: the handler only writes
// the signal's number into the pipe; a socket notifier reads it in the event loop, where the
// close runs as any other.
#include "app/qt/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

bool ConnectionBroke(QtMsgType type, const QString& message) {
    return type == QtWarningMsg &&
           (message.startsWith(QLatin1String("The X11 connection broke")) ||
            message.startsWith(QLatin1String("The Wayland connection broke")));
}

// The toolkit reports a broken display connection just before it ends the process.
void WatchToolkitMessages(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (ConnectionBroke(type, message)) StoreLastKnownSettings();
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
    ToolkitMessageHandler = qInstallMessageHandler(WatchToolkitMessages);
}
