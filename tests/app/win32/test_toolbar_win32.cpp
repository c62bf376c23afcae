// What the Windows edition builds from the command table, read back from its real main window:
// the toolbar's buttons, labels and icons, the tooltip answers, the Settings menu's items, the
// attached accelerator table, the caption and the window's minimum track size.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/platform_commands.h"
#include "app/win32/accelerators.h"
#include "app/win32/error_guard.h"
#include "app/win32/main_window.h"
#include "core/ids.h"
#include "core/win32/handles.h"
#include "maze/fit.h"
#include "maze/maze_state.h"
#include "settings/reachable_frame.h"
#include "settings/settings_file.h"
#include "settings/win32/module_path.h"
#include "settings/win32/reachable_frame.h"
#include "settings/win32/settings_place.h"
#include "settings/win32/write_bytes.h"

namespace {

// Creates the real main window once for the whole suite and compares what its controls report with
// the rows of the command table. RowsIn picks the rows of one place in table order, and the tests
// read the matching toolbar button or menu item by the same index. The answers come through window
// messages and menu calls, so they show what Windows holds and not what the program meant to set.
// Texts in the table are narrow and may be null; they are widened before they are compared.
std::wstring Wide(const char* text) {
    return text ? std::wstring(text, text + strlen(text)) : std::wstring();
}

// The pointers refer to the rows in Commands itself, and their order is the table's, so index i is
// also the item's position in the control.
std::vector<const Command*> RowsIn(CommandPlace place) {
    std::vector<const Command*> rows;
    for (const Command& row : Commands)
        if (row.place == place) rows.push_back(&row);
    return rows;
}

// The main window as the program builds and initialises it (DLGPROC's initialisation: the
// settings, the accelerators, the toolbar's font), its handler attached.
class Win32Rendering : public testing::Test {
  protected:
    // Runs once, before the first test, and its order matters: the toolbar and tooltip classes are
    // registered before the window is built, and WM_INITDIALOG is passed by hand to the window
    // that StartMainWindow has made. All the tests then share that window.
    static void SetUpTestSuite() {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        StartMainWindow();
        GuardedDLGPROC(MainWindow, WM_INITDIALOG, reinterpret_cast<WPARAM>(MainWindow), 0);
        AttachHandler();
    }
    // A failed assertion here skips the test body, so no test sends messages to a null handle.
    void SetUp() override { ASSERT_TRUE(MainWindow && ToolbarHandle && SettingsMenu); }
};

// The tooltip's request as the toolbar's tooltip control sends it, answered by the main window.
std::wstring TooltipAnswer(int command) {
    // Zeroed, so lpszText is null until the handler sets it.
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = ToolbarHandle;
    request.hdr.idFrom = UINT_PTR(command);
    request.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(MainWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    // An answer counts only when the handler has pointed lpszText at the request's own buffer; an
    // untouched request gives an empty string.
    return request.lpszText == request.szText ? request.szText : L"";
}

// Gives the style byte expected of a button. A gap lacks the autosize bit, as its width is set
// explicitly.
BYTE ExpectedStyle(CommandStyle style) {
    switch (style) {
        case CommandStyle::Check:
            return 0x12;  // BTNS_CHECK | BTNS_AUTOSIZE
        case CommandStyle::DropDown:
            return 0x18;  // BTNS_DROPDOWN | BTNS_AUTOSIZE
        case CommandStyle::Gap:
            return 0x01;  // BTNS_SEP
        case CommandStyle::Push:
            break;
    }
    return 0x10;  // BTNS_BUTTON | BTNS_AUTOSIZE
}

}  // namespace

TEST_F(Win32Rendering, ToolbarButtonsLabelsAndTooltips) {
    const std::vector<const Command*> rows = RowsIn(CommandPlace::Toolbar);
    // Stops here on a different count, since the loop would otherwise ask for buttons that do not
    // exist.
    ASSERT_EQ(SendMessageW(ToolbarHandle, TB_BUTTONCOUNT, 0, 0), LRESULT(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("toolbar item " + std::to_string(i + 1));
        const Command& row = *rows[i];
        TBBUTTON button{};
        ASSERT_TRUE(
            SendMessageW(ToolbarHandle, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.idCommand, row.command);
        EXPECT_EQ(button.fsStyle, ExpectedStyle(row.style));
        // The whole state byte is compared, so a button that is also checked, pressed or hidden
        // fails.
        EXPECT_EQ(button.fsState, TBSTATE_ENABLED);
        if (row.style == CommandStyle::Gap) {
            // For a separator iBitmap holds the width in pixels and not an image index, so gaps
            // leave the loop before the image check.
            EXPECT_EQ(button.iBitmap, 19) << "a gap's width";
            continue;
        }
        EXPECT_EQ(button.iBitmap, row.image);
        wchar_t label[64] = {};
        // This message takes the command and not the index, and it has no length argument, so the
        // buffer must be large enough for every label.
        SendMessageW(ToolbarHandle, TB_GETBUTTONTEXTW, row.command,
                     reinterpret_cast<LPARAM>(label));
        EXPECT_EQ(std::wstring(label), Wide(row.label));
        EXPECT_EQ(TooltipAnswer(row.command), Wide(row.tooltip));
    }
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(ToolbarHandle, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(images), ToolbarImageCount) << "every icon loaded";
}

// Only the buttons' commands get an answer; the buffer is left as it was for any other.
TEST_F(Win32Rendering, NoTooltipOutsideTheButtons) {
    for (int command : {ID_TOOLBAR, ID_GRAPHIC, ID_BGCOLOR, ID_BORDER})
        EXPECT_EQ(TooltipAnswer(command), L"") << "command " << command;
}

TEST_F(Win32Rendering, SettingsMenuItems) {
    const std::vector<const Command*> rows = RowsIn(CommandPlace::Menu);
    ASSERT_EQ(GetMenuItemCount(SettingsMenu), int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("menu item " + std::to_string(i + 1));
        wchar_t text[64] = {};
        // Made anew for each item, because the call overwrites cch with the length of the text it
        // found.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = UINT(std::size(text));
        // TRUE looks the item up by position, which reaches the separator too.
        ASSERT_TRUE(GetMenuItemInfoW(SettingsMenu, UINT(i), TRUE, &info));
        EXPECT_EQ(info.wID, UINT(rows[i]->command));
        // Both constants are 0, so the item must have no state bit at all: not grayed, checked or
        // default.
        EXPECT_EQ(info.fState, UINT(MFS_ENABLED | MFS_UNCHECKED));
        EXPECT_EQ(info.hSubMenu, nullptr);
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, rows[i]->style == CommandStyle::Gap);
        EXPECT_EQ(std::wstring(text), Wide(MenuItemText(*rows[i]).c_str()));
    }
    wchar_t last[64] = {};
    // Looks the item up by command and compares it with a literal, which does not depend on
    // MenuItemText as the loop above does.
    GetMenuStringW(SettingsMenu, ID_BORDER, last, int(std::size(last)), MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(last), L"Increase Border Size\tCtrl-W") << "its shortcut column";
}

TEST_F(Win32Rendering, AttachedAcceleratorTable) {
    HACCEL table = AttachedAccelerators(MainWindow);
    ASSERT_NE(table, nullptr);
    ACCEL entries[16] = {};
    // Returns the number of entries copied, at most the 16 that fit, so a longer table would show
    // up as a wrong count.
    const int count = CopyAcceleratorTableW(table, entries, int(std::size(entries)));
    const auto expected = AcceleratorTable();
    ASSERT_EQ(count, int(expected.size()));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        // Entries are compared by position, so their order counts too.
        EXPECT_EQ(entries[i].fVirt, expected[size_t(i)].flags);
        EXPECT_EQ(entries[i].key, expected[size_t(i)].key);
        EXPECT_EQ(entries[i].cmd, expected[size_t(i)].command);
    }
}

TEST_F(Win32Rendering, CaptionIsTheNameAndVersion) {
    wchar_t caption[64] = {};
    GetWindowTextW(MainWindow, caption, int(std::size(caption)));
    EXPECT_EQ(std::wstring(caption), L"Tarnel   v1.10");
}

// The window cannot be made so narrow that the toolbar's last button is cut off.
TEST_F(Win32Rendering, MinimumTrackSizeHoldsTheToolbar) {
    MINMAXINFO limits{};
    SendMessageW(MainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT last{};
    const LRESULT count = SendMessageW(ToolbarHandle, TB_BUTTONCOUNT, 0, 0);
    SendMessageW(ToolbarHandle, TB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
    // Turns the client width the buttons need into a window width. AdjustWindowRectEx moves the
    // left edge below 0, so the width is right minus left: with 8 pixel borders, 400 becomes -8 to
    // 408, which is 416.
    RECT frame{0, 0, last.right, 0};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(MainWindow, GWL_STYLE)), FALSE, 0);
    // Without this, a toolbar not yet laid out would report a right edge near 0 and the next check
    // would pass for nearly any minimum.
    EXPECT_GT(last.right, 5 * 24) << "the toolbar's buttons are laid out";
    EXPECT_GE(limits.ptMinTrackSize.x, frame.right - frame.left);
    EXPECT_EQ(limits.ptMinTrackSize.y, 120);
}

namespace {

RECT WindowFrame(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

RECT ClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

LOGFONTW FontOf(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    return description;
}

// The width the toolbar lays its first gap out with.
int GapWidth() {
    const std::vector<const Command*> rows = RowsIn(CommandPlace::Toolbar);
    size_t gap = 0;
    while (gap < rows.size() && rows[gap]->style != CommandStyle::Gap)
        ++gap;
    RECT item{};
    SendMessageW(ToolbarHandle, TB_GETITEMRECT, gap, reinterpret_cast<LPARAM>(&item));
    return int(item.right - item.left);
}

}  // namespace

// A move to a monitor of another resolution, as Windows announces it: the new resolution in
// wParam and the suggested frame in lParam. The window takes that frame; the toolbar's images,
// font and gaps, the graphic control's top edge, the cells of the maze fitted to the new client
// area and the minimum size all follow the new resolution. Last back at 96 dpi, where the other
// tests expect the window.
TEST_F(Win32Rendering, FollowsANewResolution) {
    ShowWindow(MainWindow, SW_SHOWNOACTIVATE);
    struct Case {
        int dpi, icon, fontHeight, gap, band, minHeight;
    };
    // Tahoma 10 points is 13.33, 20 and 26.67 pixels high at these resolutions.
    const Case cases[] = {
        {144, 36, -20, 28, 90, 180}, {192, 48, -27, 38, 120, 240}, {96, 24, -13, 19, 60, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.dpi) + " dpi");
        ASSERT_EQ(LockSize, 0);
        const RECT suggested{40 + c.dpi / 8, 30, 40 + c.dpi / 8 + 5 * c.dpi, 30 + 4 * c.dpi};
        SendMessageW(MainWindow, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(WindowDpi, c.dpi);
        const RECT frame = WindowFrame(MainWindow);
        EXPECT_TRUE(EqualRect(&suggested, &frame)) << "the suggested frame is taken";

        auto images =
            reinterpret_cast<HIMAGELIST>(SendMessageW(ToolbarHandle, TB_GETIMAGELIST, 0, 0));
        int width = 0, height = 0;
        ASSERT_TRUE(ImageList_GetIconSize(images, &width, &height));
        EXPECT_EQ(width, c.icon);
        EXPECT_EQ(height, c.icon);
        EXPECT_EQ(ImageList_GetImageCount(images), ToolbarImageCount);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(ToolbarHandle, WM_GETFONT, 0, 0)),
                  FontHandle);
        EXPECT_EQ(FontOf(FontHandle).lfHeight, c.fontHeight) << "10 points";
        EXPECT_EQ(GapWidth(), c.gap);

        HWND control = GetDlgItem(MainWindow, ID_GRAPHIC);
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(HWND_DESKTOP, MainWindow, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.top, c.band) << "the graphic control below the band";
        const RECT client = ClientRect(MainWindow);
        const int cell = ScaledToDpi(WallSize, c.dpi);
        const MazeSize fitted = FitMazeSize(client.right, client.bottom, cell, c.band);
        EXPECT_EQ(MazeX, fitted.x) << "cells of " << cell << " pixels";
        EXPECT_EQ(MazeY, fitted.y);

        MINMAXINFO limits{};
        SendMessageW(MainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.y, c.minHeight);
        EXPECT_EQ(limits.ptMinTrackSize.x, MinimumFrameSize().cx);
        RECT last{};
        SendMessageW(ToolbarHandle, TB_GETITEMRECT,
                     SendMessageW(ToolbarHandle, TB_BUTTONCOUNT, 0, 0) - 1,
                     reinterpret_cast<LPARAM>(&last));
        EXPECT_GT(limits.ptMinTrackSize.x, last.right) << "the whole toolbar and the frame";
    }
    ShowWindow(MainWindow, SW_HIDE);
}

// A Width and Height the file holds are the window's own pixels, kept at any resolution; only
// the default size of a file without them is given at 96 dpi and scaled.
TEST_F(Win32Rendering, StoredSizeKeptAtAnyResolution) {
    const std::wstring file = SettingsFileBeside(ModulePath());
    struct Case {
        const char* text;
        int width, height;
    };
    const Case cases[] = {
        {"[All]\r\nWidth=600\r\nHeight=400\r\n", 600, 400},
        {"[All]\r\nWidth=600\r\n", 600, ScaledToDpi(DefaultFrame.height, 144)},
        {"[All]\r\n", ScaledToDpi(DefaultFrame.width, 144), ScaledToDpi(DefaultFrame.height, 144)}};
    WindowDpi = 144;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteBytes(file, c.text));
        SETTINGS("get");
        const RECT frame = WindowFrame(MainWindow);
        EXPECT_EQ(frame.right - frame.left, c.width);
        EXPECT_EQ(frame.bottom - frame.top, c.height);
    }
    WindowDpi = 96;
    DeleteFileW(file.c_str());
    SETTINGS("get");
}

// The Lock button's state arrives posted: enabled, and checked exactly while the maze is locked.
TEST_F(Win32Rendering, LockButtonShowsTheLock) {
    for (int locked : {1, 0}) {
        LockSize = locked;
        SetLockButtonState();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        const LRESULT state = SendMessageW(ToolbarHandle, TB_GETSTATE, ID_LOCK, 0);
        EXPECT_EQ(state, locked ? TBSTATE_ENABLED | TBSTATE_CHECKED : TBSTATE_ENABLED)
            << "LockSize " << locked;
    }
}

// The toolbar spans the client area's width after every size change.
TEST_F(Win32Rendering, ToolbarSpansTheWindow) {
    ShowWindow(MainWindow, SW_SHOWNOACTIVATE);
    for (int width : {700, 450}) {
        SetWindowPos(MainWindow, nullptr, 0, 0, width, 400,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT client = ClientRect(MainWindow);
        const RECT bar = WindowFrame(ToolbarHandle);
        EXPECT_EQ(bar.right - bar.left, client.right) << "a frame " << width << " wide";
    }
    ShowWindow(MainWindow, SW_HIDE);
}

// A stored frame narrower than the toolbar is widened at load to the toolbar as it then is, and
// again once the labels have their font, which makes the toolbar wider.
TEST_F(Win32Rendering, MinimumWidthKeptOnceTheLabelsHaveTheirFont) {
    const std::wstring file = SettingsFileBeside(ModulePath());
    SendMessageW(ToolbarHandle, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SendMessageW(ToolbarHandle, TB_AUTOSIZE, 0, 0);
    const LONG before = MinimumFrameSize().cx;
    ASSERT_TRUE(WriteBytes(file, "[All]\r\nWidth=100\r\n"));
    SETTINGS("get");
    RECT frame = WindowFrame(MainWindow);
    EXPECT_EQ(frame.right - frame.left, before) << "held to the toolbar at load";
    SetUpToolbarFont();
    ASSERT_GT(MinimumFrameSize().cx, before) << "labels wider in their own font";
    frame = WindowFrame(MainWindow);
    EXPECT_EQ(frame.right - frame.left, MinimumFrameSize().cx);
    DeleteFileW(file.c_str());
    SETTINGS("get");
}
