// The run-time error guard and its message box.
#include "app/win32/error_guard.h"

#include <exception>

#include "app/error_text.h"
#include "app/win32/dlgproc.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"

namespace {

// No caption of its own, an exclamation icon, OK and Cancel.
void ShowUntrappedError(int number) {
    const std::string text = UntrappedErrorMessage(number, ErrorDescription(number), LastProcedure);
    const int answer = MessageBoxA(MainWindow, text.c_str(), "", MB_ICONEXCLAMATION | MB_OKCANCEL);
    if (answer == IDCANCEL) ExitProcess(UntrappedErrorExitCode);
}

// Runs a procedure; a run-time error, or running out of memory, is reported in the message box.
// Nothing may leave a window procedure; any other failure ends the program as C++ does.
template <typename Procedure>
void RunGuarded(const Procedure& procedure) {
    try {
        procedure();
    } catch (const RunTimeError& error) {
        ShowUntrappedError(error.number);
    } catch (const std::exception& failure) {
        if (!IsOutOfMemory(failure)) std::terminate();
        ShowUntrappedError(ErrOutOfMemory);
    }
}

}  // namespace

int32_t GuardedDLGPROC(HWND window, int32_t message, WPARAM wParam, LPARAM lParam) {
    RunGuarded([&] { tarnel::DLGPROC(window, message, wParam, lParam); });
    return 0;
}

void GuardedStartUp(void (*startUp)()) {
    RunGuarded(startUp);
}
