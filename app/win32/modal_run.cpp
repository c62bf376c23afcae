// The modal run: initialisation and the first fit by direct calls, then DLGPROC as the window's
// handler, the window shown, and the message loop with accelerators and dialog keys.
#include "app/win32/modal_run.h"

#include <windows.h>

#include "app/win32/accelerators.h"
#include "app/win32/error_guard.h"
#include "app/win32/main_window.h"
#include "app/win32/maze_area_name.h"
#include "core/win32/handles.h"

namespace {

LPARAM ClientSizeParam(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return MAKELPARAM(client.right, client.bottom);
}

// A message goes to the accelerator table, then to the dialog keyboard handling, and only
// otherwise is it translated and dispatched.
void DeliverMessage(MSG& message) {
    HACCEL table = AttachedAccelerators(MainWindow);
    if (table && TranslateAcceleratorW(MainWindow, table, &message)) return;
    if (IsDialogMessageW(MainWindow, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// After each message the maze area's name follows what it shows.
void RunMessageLoop() {
    MSG message;
    while (IsWindow(MainWindow) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        DeliverMessage(message);
        NameMazeArea();
    }
}

}  // namespace

int RunModal() {
    if (!MainWindow) return 0;
    SetForegroundWindow(MainWindow);
    GuardedDLGPROC(MainWindow, WM_INITDIALOG, reinterpret_cast<WPARAM>(MainWindow), 0);
    GuardedDLGPROC(MainWindow, WM_SIZE, SIZE_RESTORED, ClientSizeParam(MainWindow));
    AttachHandler();
    NameMazeArea();
    ShowWindow(MainWindow, SW_SHOWNORMAL);
    RunMessageLoop();
    return 0;
}
