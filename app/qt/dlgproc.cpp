// The main window's handler: the life-cycle messages here, commands and notifications in
// commands.cpp.
#include "app/qt/dlgproc.h"

#include <QFont>
#include <QToolBar>

#include "app/qt/accelerators.h"
#include "app/qt/commands.h"
#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "settings/settings_file.h"

namespace {

// Loads the settings, attaches the shortcuts, shows the lock, sets up the grid, gives the toolbar
// its font and makes the graphic control the drawing target. No maze is made here.
void InitialiseMainWindow(QWidget* window) {
    SETTINGS("get");
    BUILDACCELERATORS();
    SetLockButtonState();
    SetUpGrid();
    if (!FontHandle) FontHandle = new QFont(ToolbarFont());  // kept until the process ends
    if (ToolbarHandle) {
        ToolbarHandle->setFont(*FontHandle);
        LayOutToolbar();
        ToolbarHandle->repaint();
    }
    AttachSurface(window, ID_GRAPHIC, true);
    ClearSurface();
}

}  // namespace

int32_t DLGPROC(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam) {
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
        case WM_COMMAND:
            DispatchCommand(static_cast<uint16_t>(wParam & 0xFFFF));
            break;
        case WM_NOTIFY:
            HandleNotify(reinterpret_cast<const NotifyHeader*>(lParam));
            break;
        default:
            break;
    }
    return 0;
}
