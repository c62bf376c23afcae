// Command dispatch and notification handling of the main window.
#include "app/win32/commands.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <utility>

#include "app/win32/help_page.h"
#include "app/win32/toolbar.h"
#include "core/ids.h"
#include "core/win32/handles.h"
#include "draw/draw_maze.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "maze/window_fit.h"
#include "output/copy_maze.h"
#include "output/win32/send_to_printer.h"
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

void ChooseColorFor(int32_t& color) {
    color = SELECTCOLOR(color);
    DRAWMAZE();
}

void OpenHelpPage() {
    ShellExecuteW(MainWindow, L"Open", HelpAddress().c_str(), L"", L"", SW_SHOWNORMAL);
}

// The tooltip's own buffer of 80 characters receives the text, with its terminating zero.
void AnswerTooltip(NMTTDISPINFOW* request, int command) {
    const wchar_t* text = TooltipText(command);
    lstrcpynW(request->szText, text, int(std::size(request->szText)));
    request->lpszText = request->szText;
}

// The menu's top-left corner at the Settings button's left and bottom edges, on the screen.
void ShowSettingsMenu(HWND owner) {
    RECT button{};
    SendMessageW(ToolbarHandle, TB_GETRECT, ID_SETTINGS, reinterpret_cast<LPARAM>(&button));
    POINT corners[2] = {{button.left, button.top}, {button.right, button.bottom}};
    ClientToScreen(ToolbarHandle, &corners[0]);
    ClientToScreen(ToolbarHandle, &corners[1]);
    TrackPopupMenu(SettingsMenu, 0, corners[0].x, corners[1].y, 0, owner, nullptr);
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
            ChooseColorFor(BGColor);
            break;
        case ID_WALLCOLOR:
            ChooseColorFor(WallColor);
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

void HandleNotify(HWND window, const NMHDR* notify) {
    if (!notify) return;
    const auto from = static_cast<int32_t>(notify->idFrom);
    const auto code = static_cast<int32_t>(notify->code);
    if (from >= ID_NEW && from <= ID_HELP) {
        if (code == int32_t(TTN_GETDISPINFOW))
            AnswerTooltip(reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(notify)), from);
        return;
    }
    if (from != ID_TOOLBAR || code != int32_t(TBN_DROPDOWN)) return;
    if (reinterpret_cast<const NMTOOLBARW*>(notify)->iItem != ID_SETTINGS) return;
    ShowSettingsMenu(window);
}
