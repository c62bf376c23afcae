// The entry point: the application object, the main window and its modal run.
#include <pthread.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "app/qt/error_box.h"
#include "app/qt/error_guard.h"
#include "app/qt/main_window.h"
#include "app/qt/modal_run.h"
#include "app/qt/platform_choice.h"
#include "app/qt/session_end.h"
#include "core/qt/handles.h"

namespace {

// The toolkit's teardown hands a picture the program put on the clipboard to the clipboard
// manager and waits up to 5 s for the manager's answer. The settings are saved by then, so a
// manager that does not answer is not waited for longer than this.
constexpr std::chrono::milliseconds ClipboardHandOverTime(2000);

// Where no thread can be made (its stack is memory too), the end is not bounded.
void EndWithin(std::chrono::milliseconds time, int code) {
    try {
        std::thread([time, code] {
            std::this_thread::sleep_for(time);
            std::fflush(nullptr);
            std::_Exit(code);
        }).detach();
    } catch (const std::system_error&) {
    }
}

// The toolkit's threads (the display's events, D-Bus) need little stack, and each thread's stack
// is address space: under a limit on it (ulimit -v) a thread the toolkit could not start leaves
// it waiting for good, with no window, where a start with smaller stacks goes on.
constexpr size_t ThreadStackSize = size_t(1) << 20;

void UseSmallThreadStacks() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, ThreadStackSize) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

}  // namespace

int main(int, char** argv) {
    // The program takes no arguments: Qt sees only the program's name and the platform the
    // session calls for, so none of Qt's other options (-style, -reverse, -geometry, ...) can
    // change the window either.
    UseSmallThreadStacks();
    static std::string platform = PlatformFor(ThisSession());
    static char platformOption[] = "-platform";
    static char* qtArgv[] = {argv[0], nullptr, nullptr, nullptr};
    static int qtArgc = 1;
    if (!platform.empty()) {
        qtArgv[qtArgc++] = platformOption;
        qtArgv[qtArgc++] = platform.data();
    }
    GuardedApplication app(qtArgc, qtArgv);
    PrepareErrorBox();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarnel.Tarnel"));
    HandleSessionEnd();
    RunGuarded(StartMainWindow);
    if (!MainWindow) return UntrappedErrorExitCode;  // no window to go on with
    ReserveForErrorBox();
    const int code = RunModal(GuardedDLGPROC);
    // Qt 6.4's Wayland client can hang for good while it tears down its connection (its event
    // thread waits for a read the main thread never finishes). The settings are saved and the
    // window is gone by now, so there the process ends without that teardown.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    EndWithin(ClipboardHandOverTime, code);
    return code;
}
