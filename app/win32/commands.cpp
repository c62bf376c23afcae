// Notification handling of the main window on Win32: tooltip texts and the Settings button's
// drop-down arrow.
#include "app/win32/commands.h"

#include <commctrl.h>

#include <iterator>

#include "app/command_table.h"
#include "app/win32/wide_text.h"
#include "core/ids.h"
#include "core/win32/handles.h"

namespace {

// The tooltip's own buffer of 80 characters receives the table's text, with its terminating
// zero; a command the table gives no tooltip gets no answer.
void AnswerTooltip(NMTTDISPINFOW* request, int command) {
    const char* tooltip = TooltipText(command);
    if (!*tooltip) return;
    const std::wstring text = WideText(tooltip);
    lstrcpynW(request->szText, text.c_str(), int(std::size(request->szText)));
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
