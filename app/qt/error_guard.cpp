// The run-time error guard and its message box.
#include "app/qt/error_guard.h"

#include <QMessageBox>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "app/qt/dlgproc.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"

namespace {

// Only the first eight letters of the procedure name are reported, in upper case.
QString ShortProcedureName(std::string_view procedure) {
    return QString::fromLatin1(procedure.data(), qsizetype(procedure.size())).left(8).toUpper();
}

// An allocation that failed, or a container asked for more than can ever be allocated.
bool IsOutOfMemory(const std::exception& failure) {
    return dynamic_cast<const std::bad_alloc*>(&failure) ||
           dynamic_cast<const std::length_error*>(&failure);
}

void ShowUntrappedError(int number, std::string_view description) {
    QMessageBox box(QMessageBox::Warning, QString(),
                    UntrappedErrorText(number, description, LastProcedure),
                    QMessageBox::Ok | QMessageBox::Cancel, MainWindow);
    if (box.exec() == QMessageBox::Cancel) std::_Exit(UntrappedErrorExitCode);
}

}  // namespace

QString UntrappedErrorText(int number, std::string_view description, std::string_view procedure) {
    return QStringLiteral(
               "Untrapped Error #%1 (%2)\nhas occurred following execution of %3\n\n"
               "Press OK to continue, Cancel to terminate")
        .arg(number)
        .arg(QString::fromLatin1(description.data(), qsizetype(description.size())),
             ShortProcedureName(procedure));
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
