// The run-time error guard and its message box.
#include "app/qt/error_guard.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "app/error_text.h"
#include "app/qt/dlgproc.h"
#include "app/qt/error_box.h"
#include "core/procedure_trace.h"

namespace {

void ShowUntrappedError(int number, std::string_view description) {
    if (!ErrorBoxSaysGoOn(UntrappedErrorText(number, description, LastProcedure)))
        std::_Exit(UntrappedErrorExitCode);
}

// Inside a catch block: shows the box for a run-time error or an allocation failure; anything
// else goes on up.
void ShowCaughtError() {
    try {
        throw;
    } catch (const RunTimeError& error) {
        ShowUntrappedError(error.number, error.description);
    } catch (const std::exception& failure) {
        if (!IsOutOfMemory(failure)) throw;
        ShowUntrappedError(ErrOutOfMemory, ErrorDescription(ErrOutOfMemory));
    }
}

}  // namespace

QString UntrappedErrorText(int number, std::string_view description, std::string_view procedure) {
    return QString::fromStdString(UntrappedErrorMessage(number, description, procedure));
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowCaughtError();
    }
}

// No function object is made here: an event must reach its handler without a new allocation.
bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtError();
    }
    return true;
}

int32_t GuardedDLGPROC(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam) {
    RunGuarded([&] { DLGPROC(window, message, wParam, lParam); });
    return 0;
}
