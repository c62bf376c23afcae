// The toolbar, its items and the Settings popup menu, each built from one table.
#include "app/win32/toolbar.h"

#include <windows.h>

#include <commctrl.h>

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "maze/maze_state.h"

namespace {

struct ToolbarItem {
    const wchar_t* label;  // nullptr for a separator
    int image;             // index in the image list; a separator's width
    int command;
    BYTE style;
};

constexpr int SeparatorWidth = 19;

constexpr ToolbarItem ToolbarItems[] = {
    {L"New", 0, ID_NEW, BTNS_BUTTON},       {nullptr, SeparatorWidth, 0, BTNS_SEP},
    {L"Copy", 1, ID_COPY, BTNS_BUTTON},     {L"Print", 2, ID_PRINT, BTNS_BUTTON},
    {nullptr, SeparatorWidth, 0, BTNS_SEP}, {L"Lock", 5, ID_LOCK, BTNS_CHECK},
    {nullptr, SeparatorWidth, 0, BTNS_SEP}, {L"Settings", 3, ID_SETTINGS, BTNS_DROPDOWN},
    {L"Help", 4, ID_HELP, BTNS_BUTTON},
};

// The icon resources in image-list order.
constexpr const wchar_t* ToolbarIcons[] = {L"XNEW",      L"XCOPY", L"XXPRINT",
                                           L"XSETTINGS", L"XHELP", L"XLOCK"};

struct Tooltip {
    int command;
    const wchar_t* text;
};

constexpr Tooltip Tooltips[] = {
    {ID_NEW, L"Create New Maze"},
    {ID_COPY, L"Copy Maze Image to Clipboard"},
    {ID_LOCK, L"Lock Maze (No Changes Allowed)"},
    {ID_PRINT, L"Print Maze"},
    {ID_SETTINGS, L"Settings"},
    {ID_HELP, L"Open Online Help Page"},
};

struct MenuItem {
    const wchar_t* text;  // "-" makes a separator; the text after a TAB is the shortcut column
    int command;
};

constexpr MenuItem SettingsMenuItems[] = {
    {L"Background Color", ID_BGCOLOR},
    {L"Wall Color", ID_WALLCOLOR},
    {L"Default Colors", ID_DEFAULTCOLORS},
    {L"-", 0},
    {L"Increase Border Size\tCtrl-W", ID_BORDER},
};

// 24 x 24, 24-bit colour with mask, room for 50, growing by 1; each icon at its own size.
HIMAGELIST BuildImageList() {
    HIMAGELIST list = ImageList_Create(24, 24, ILC_COLOR24 | ILC_MASK, 50, 1);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const wchar_t* name : ToolbarIcons) {
        auto icon = static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, 0));
        ImageList_AddIcon(list, icon);
        if (icon) DestroyIcon(icon);
    }
    return list;
}

HWND BuildToolbar() {
    CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                    WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, MainWindow,
                    reinterpret_cast<HMENU>(INT_PTR{ID_TOOLBAR}), GetModuleHandleW(nullptr),
                    nullptr);
    HWND bar = GetDlgItem(MainWindow, ID_TOOLBAR);
    if (!bar) return nullptr;
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_SETUNICODEFORMAT, TRUE, 0);
    return bar;
}

void AddItem(HWND bar, const ToolbarItem& item) {
    TBBUTTON button{};
    button.iBitmap = item.image;
    button.idCommand = item.command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = item.style;
    button.iString = -1;
    if (item.label) {
        // The string pool takes a list of texts, each ended by a zero, the list by one more.
        wchar_t pool[32] = {};
        lstrcpynW(pool, item.label, int(std::size(pool)) - 1);
        button.iString = SendMessageW(bar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(pool));
        button.fsStyle |= BTNS_AUTOSIZE;
    }
    SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    SendMessageW(bar, TB_AUTOSIZE, 0, 0);
}

HMENU BuildSettingsMenu() {
    HMENU menu = CreatePopupMenu();
    UINT position = 0;
    for (const MenuItem& item : SettingsMenuItems) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        const bool separator = lstrcmpW(item.text, L"-") == 0;
        info.fType = separator ? MFT_SEPARATOR : MFT_STRING;
        info.fState = MFS_ENABLED | MFS_UNCHECKED;
        info.wID = UINT(item.command);
        info.dwTypeData = separator ? nullptr : const_cast<wchar_t*>(item.text);
        if (separator) info.fMask &= ~UINT(MIIM_STRING);
        InsertMenuItemW(menu, position++, TRUE, &info);
    }
    return menu;
}

}  // namespace

void CREATETOOLBAR() {
    ENTER_PROCEDURE("CREATETOOLBAR");
    HIMAGELIST images = BuildImageList();
    ToolbarHandle = BuildToolbar();
    if (ToolbarHandle) {
        SendMessageW(ToolbarHandle, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
        SendMessageW(ToolbarHandle, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        SendMessageW(ToolbarHandle, TB_AUTOSIZE, 0, 0);
        for (const ToolbarItem& item : ToolbarItems)
            AddItem(ToolbarHandle, item);
    }
    SettingsMenu = BuildSettingsMenu();
}

void SetLockButtonState() {
    PostMessageW(ToolbarHandle, TB_SETSTATE, ID_LOCK,
                 MAKELONG(TBSTATE_ENABLED | (LockSize & 1), 0));
}

const wchar_t* TooltipText(int command) {
    for (const Tooltip& tip : Tooltips)
        if (tip.command == command) return tip.text;
    return L"";
}
