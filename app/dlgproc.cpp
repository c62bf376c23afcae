// The shared part of DLGPROC: the same steps on every platform, in the same order.
#include "app/dlgproc.h"

#include "app/commands.h"
#include "app/platform_commands.h"
#include "draw/surface.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "settings/settings_file.h"

namespace {

// Loads the settings, attaches the accelerators, shows the lock, sets up the grid, gives the
// toolbar its font and makes the graphic control the drawing target. No maze is made here.
void InitialiseMainWindow() {
    SETTINGS("get");
    BUILDACCELERATORS();
    SetLockButtonState();
    SetUpGrid();
    SetUpToolbarFont();
    AttachGraphicControl();
    ClearSurface();
}

}  // namespace

bool HandleLifeCycleOrCommand(int32_t message, uintptr_t wParam) {
    switch (message) {
        case MessageInitDialog:
            InitialiseMainWindow();
            return true;
        case MessageSize:
            RESIZEWINDOW();
            return true;
        case MessageDestroy:
            SETTINGS("save");
            return true;
        case MessageCommand:  // the command is the low 16 bits
            DispatchCommand(static_cast<uint16_t>(wParam & 0xFFFF));
            return true;
        default:
            return false;
    }
}
