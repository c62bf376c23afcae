// The command dispatch: the same actions for the same command values on every platform.
#include "app/commands.h"

#include <utility>

#include "app/platform_commands.h"
#include "core/ids.h"
#include "draw/draw_maze.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "output/copy_maze.h"
#include "output/send_to_printer.h"
#include "settings/colors.h"
#include "settings/loaded_values.h"
#include "settings/select_color.h"

namespace {

void NewMaze() {
    if (LockSize != 0) return;  // refused silently while locked
    GENERATE();
    DRAWMAZE();
}

void ToggleLockByKey() {
    LockSize ^= 1;
    SetLockButtonState();
    DRAWMAZE();
}

void SwapColors() {
    std::swap(WallColor, BGColor);
    DRAWMAZE();
}

void DefaultColors() {
    WallColor = DefaultWallColor;
    BGColor = DefaultBGColor;
    DRAWMAZE();
}

// One pixel larger cells, wrapping from the largest to the smallest; the fit follows, then one
// more draw.
void IncreaseBorderSize() {
    WallSize = WallSize + 1;
    if (WallSize > MaxWallSize) WallSize = MinWallSize;
    RESIZEWINDOW();
    DRAWMAZE();
}

void ChangeColor(int32_t& color) {
    color = SELECTCOLOR(color);
    DRAWMAZE();
}

}  // namespace

void DispatchCommand(uint16_t command) {
    switch (command) {
        case ID_NEW:
            NewMaze();
            break;
        case ID_COPY:
            COPYMAZE();
            break;
        case ID_LOCK:  // the button has already toggled its own check; nothing is redrawn
            LockSize ^= 1;
            break;
        case ID_PRINT:
            SENDTOPRINTER();
            break;
        case ID_SETTINGS:
            SwapColors();
            break;
        case ID_HELP:
            OpenHelpPage();
            break;
        case ID_BGCOLOR:
            ChangeColor(BGColor);
            break;
        case ID_WALLCOLOR:
            ChangeColor(WallColor);
            break;
        case ID_LOCKKEY:
            ToggleLockByKey();
            break;
        case ID_DEFAULTCOLORS:
            DefaultColors();
            break;
        case ID_BORDER:
            IncreaseBorderSize();
            break;
        default:
            break;
    }
}
