// The main window's handler: the life-cycle messages here, commands and notifications in
// commands.cpp.
#include "app/win32/dlgproc.h"

#include <windows.h>

#include <commctrl.h>

#include "app/win32/accelerators.h"
#include "app/win32/commands.h"
#include "app/win32/toolbar.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/win32/graphic_surface.h"
#include "maze/fit.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "settings/settings_file.h"
#include "settings/win32/reachable_frame.h"

namespace {

// Loads the settings, attaches the accelerators, shows the lock, sets up the grid, gives the
// toolbar its font (and the window the width that needs) and makes the graphic control the
// drawing target. No maze is made here.
void InitialiseMainWindow(HWND window) {
    SETTINGS("get");
    BUILDACCELERATORS();
    SetLockButtonState();
    SetUpGrid();
    GiveToolbarFont();
    KeepMinimumFrameSize();  // the toolbar's width is known only with its font
    AttachSurface(window, ID_GRAPHIC, true);
    ClearSurface();
}

}  // namespace

int32_t tarnel::DLGPROC(HWND window, int32_t message, WPARAM wParam, LPARAM lParam) {
    ENTER_PROCEDURE("DLGPROC");
    switch (message) {
        case WM_INITDIALOG:
            InitialiseMainWindow(window);
            break;
        case WM_SIZE:
            RESIZEWINDOW();
            break;
        case WM_DESTROY:
            SETTINGS("save");
            break;
        case WM_ENDSESSION:
            // A log-off or shutdown ends the process after this message without destroying
            // the window, so WM_DESTROY would never save.
            if (wParam) SETTINGS("save");
            break;
        case WM_COMMAND:
            DispatchCommand(LOWORD(wParam));
            break;
        case WM_NOTIFY:
            HandleNotify(window, reinterpret_cast<const NMHDR*>(lParam));
            break;
        default:
            break;
    }
    return 0;
}
