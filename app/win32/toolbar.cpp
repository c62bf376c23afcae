// The toolbar, its items and the Settings popup menu, built by walking the command table.
#include "app/win32/toolbar.h"

#include <windows.h>

#include <commctrl.h>

#include "app/command_table.h"
#include "app/win32/wide_text.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/surface.h"
#include "draw/win32/tahoma_font.h"
#include "maze/maze_state.h"

namespace {

constexpr int LabelPoints = 10;  // the labels' font size

// 24 x 24 at 96 dpi, scaled to the window's resolution; 24-bit colour with mask, room for 50,
// growing by 1. Each icon file holds the artwork drawn at the sizes of the usual scales (100 to
// 200 %), so the image is the one made for its size, not one stretched.
HIMAGELIST BuildImageList() {
    const int size = ScaledPixels(ToolbarIconSize);
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 50, 1);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const char* name : ToolbarImageIcons()) {
        auto icon = static_cast<HICON>(
            LoadImageW(instance, WideText(name).c_str(), IMAGE_ICON, size, size, 0));
        ImageList_AddIcon(list, icon);
        if (icon) DestroyIcon(icon);
    }
    return list;
}

HWND BuildToolbar() {
    HWND bar =
        CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                        0, 0, 0, 0, MainWindow, reinterpret_cast<HMENU>(INT_PTR{ID_TOOLBAR}),
                        GetModuleHandleW(nullptr), nullptr);
    if (!bar) return nullptr;
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_SETUNICODEFORMAT, TRUE, 0);
    return bar;
}

BYTE ButtonStyle(CommandStyle style) {
    switch (style) {
        case CommandStyle::Check:
            return BTNS_CHECK | BTNS_AUTOSIZE;
        case CommandStyle::DropDown:
            return BTNS_DROPDOWN | BTNS_AUTOSIZE;
        case CommandStyle::Gap:
            return BTNS_SEP;
        case CommandStyle::Push:
            break;
    }
    return BTNS_BUTTON | BTNS_AUTOSIZE;
}

// A button's label goes into the toolbar's string pool, which takes a list of texts, each ended
// by a zero, the list by one more; a gap's width stands in its image field.
void AddItem(HWND bar, const Command& row) {
    TBBUTTON button{};
    button.iBitmap = row.style == CommandStyle::Gap ? ScaledPixels(ToolbarGapWidth) : row.image;
    button.idCommand = row.command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = ButtonStyle(row.style);
    button.iString = -1;
    if (row.label) {
        const std::wstring pool = WideText(row.label) + L'\0';
        button.iString =
            SendMessageW(bar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(pool.c_str()));
    }
    SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    SendMessageW(bar, TB_AUTOSIZE, 0, 0);
}

// Gives each gap its width at the window's resolution.
void ScaleGaps(HWND bar) {
    int index = 0;
    for (const Command& row : Commands) {
        if (row.place != CommandPlace::Toolbar) continue;
        if (row.style == CommandStyle::Gap) {
            TBBUTTONINFOW info{};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_BYINDEX | TBIF_SIZE;
            info.cx = WORD(ScaledPixels(ToolbarGapWidth));
            SendMessageW(bar, TB_SETBUTTONINFOW, WPARAM(index), reinterpret_cast<LPARAM>(&info));
        }
        ++index;
    }
}

void AppendMenuRow(HMENU menu, UINT position, const Command& row) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    info.fType = MFT_SEPARATOR;
    info.fState = MFS_ENABLED | MFS_UNCHECKED;
    info.wID = UINT(row.command);
    std::wstring text = WideText(MenuItemText(row).c_str());
    if (row.style != CommandStyle::Gap) {
        info.fMask |= MIIM_STRING;
        info.fType = MFT_STRING;
        info.dwTypeData = text.data();
    }
    InsertMenuItemW(menu, position, TRUE, &info);
}

HMENU BuildSettingsMenu() {
    HMENU menu = CreatePopupMenu();
    UINT position = 0;
    for (const Command& row : Commands)
        if (row.place == CommandPlace::Menu) AppendMenuRow(menu, position++, row);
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
        for (const Command& row : Commands)
            if (row.place == CommandPlace::Toolbar) AddItem(ToolbarHandle, row);
    }
    SettingsMenu = BuildSettingsMenu();
}

void GiveToolbarFont() {
    HFONT old = FontHandle;
    FontHandle = CreateTahomaFont(LabelPoints, WindowDpi, FW_NORMAL);
    if (ToolbarHandle) {
        SendMessageW(ToolbarHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle), TRUE);
        SendMessageW(ToolbarHandle, TB_AUTOSIZE, 0, 0);
    }
    if (old) DeleteObject(old);
}

void ScaleToolbar() {
    if (!ToolbarHandle) return;
    HIMAGELIST images = BuildImageList();
    auto old = reinterpret_cast<HIMAGELIST>(
        SendMessageW(ToolbarHandle, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)));
    if (old) ImageList_Destroy(old);
    ScaleGaps(ToolbarHandle);
    GiveToolbarFont();
}

void SetLockButtonState() {
    const WORD state = TBSTATE_ENABLED | (LockSize == 1 ? TBSTATE_CHECKED : 0);
    PostMessageW(ToolbarHandle, TB_SETSTATE, ID_LOCK, MAKELONG(state, 0));
}
