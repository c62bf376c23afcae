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

namespace {

// Tahoma 10 points, regular, for the toolbar labels.
HFONT MakeToolbarFont() {
    HDC screen = GetDC(nullptr);
    // A negative height asks for that em height: 10 points at the screen's resolution.
    const int height = -RoundHalfEven(GetDeviceCaps(screen, LOGPIXELSY) * 10.0 / 72.0);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

// Loads the settings, attaches the accelerators, shows the lock, sets up the grid, gives the
// toolbar its font and makes the graphic control the drawing target. No maze is made here.
void InitialiseMainWindow(HWND window) {
    SETTINGS("get");
    BUILDACCELERATORS();
    SetLockButtonState();
    SetUpGrid();
    FontHandle = MakeToolbarFont();
    if (ToolbarHandle) {
        SendMessageW(ToolbarHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle), TRUE);
        SendMessageW(ToolbarHandle, TB_AUTOSIZE, 0, 0);
    }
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
