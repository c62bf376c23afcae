// Command dispatch and notification handling of the main window.
#include "app/qt/commands.h"

#include <QDesktopServices>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "app/qt/help_page.h"
#include "app/qt/messages.h"
#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/draw_maze.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "output/copy_maze.h"
#include "output/qt/send_to_printer.h"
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

// The menu's items send their commands to the main window like any other source.
void ShowSettingsMenu() {
    QToolButton* button = ToolbarButton(ID_SETTINGS);
    if (!button || !SettingsMenu) return;
    // Top-left corner at the button's left edge and bottom edge: directly below, left-aligned.
    SettingsMenu->exec(button->mapToGlobal(QPoint(0, button->height())));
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
            QDesktopServices::openUrl(HelpAddress());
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

void HandleNotify(const NotifyHeader* notify) {
    if (!notify) return;
    if (notify->idFrom != ID_TOOLBAR || notify->code != TBN_DROPDOWN) return;
    if (reinterpret_cast<const ToolbarNotify*>(notify)->item != ID_SETTINGS) return;
    ShowSettingsMenu();
}
