// The main window's handler on Win32: the life cycle and the commands in the shared part
// (app/dlgproc.cpp), the session's end here, the notifications in commands.cpp.
#include "app/win32/dlgproc.h"

#include <windows.h>

#include <commctrl.h>

#include "app/dlgproc.h"
#include "app/win32/commands.h"
#include "app/win32/toolbar.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/win32/graphic_surface.h"
#include "settings/settings_file.h"
#include "settings/win32/reachable_frame.h"

static_assert(MessageDestroy == WM_DESTROY && MessageSize == WM_SIZE &&
              MessageInitDialog == WM_INITDIALOG && MessageCommand == WM_COMMAND);

void SetUpToolbarFont() {
    GiveToolbarFont();
    KeepMinimumFrameSize();  // the toolbar's width is known only with its font
}

void AttachGraphicControl() {
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}

int32_t tarnel::DLGPROC(HWND window, int32_t message, WPARAM wParam, LPARAM lParam) {
    ENTER_PROCEDURE("DLGPROC");
    switch (message) {
        case WM_ENDSESSION:
            // A log-off or shutdown ends the process after this message without destroying
            // the window, so WM_DESTROY would never save.
            if (wParam) SETTINGS("save");
            break;
        case WM_NOTIFY:
            HandleNotify(window, reinterpret_cast<const NMHDR*>(lParam));
            break;
        default:
            HandleLifeCycleOrCommand(message, wParam);
            break;
    }
    return 0;
}
