// The run-time error guard and its message box.
#include "app/qt/error_guard.h"

#include <QMessageBox>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/error_text.h"
#include "app/qt/dlgproc.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"

namespace {

void ShowUntrappedError(int number, std::string_view description) {
    QMessageBox box(QMessageBox::Warning, QString(),
                    UntrappedErrorText(number, description, LastProcedure),
                    QMessageBox::Ok | QMessageBox::Cancel, MainWindow);
    if (box.exec() == QMessageBox::Cancel) std::_Exit(UntrappedErrorExitCode);
}

}  // namespace

QString UntrappedErrorText(int number, std::string_view description, std::string_view procedure) {
    return QString::fromStdString(UntrappedErrorMessage(number, description, procedure));
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RunTimeError& error) {
        ShowUntrappedError(error.number, error.description);
    } catch (const std::exception& failure) {
        if (!IsOutOfMemory(failure)) throw;
        ShowUntrappedError(ErrOutOfMemory, ErrorDescription(ErrOutOfMemory));
    }
}

int32_t GuardedDLGPROC(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam) {
    RunGuarded([&] { DLGPROC(window, message, wParam, lParam); });
    return 0;
}
