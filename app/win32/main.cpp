// The entry point of the Windows edition: common controls, the main window and its modal run.
#include <windows.h>

#include <commctrl.h>

#include "app/win32/error_guard.h"
#include "app/win32/main_window.h"
#include "app/win32/modal_run.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    GuardedStartUp(StartMainWindow);
    return RunModal();
}
