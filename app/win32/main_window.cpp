// The main window's class and creation, and the window's own handling around DLGPROC: the
// default handling follows every message, the toolbar follows every size change, the graphic
// control keeps the focus, and the accelerator table ends with the window.
#include "app/win32/main_window.h"

#include <windows.h>

#include <commctrl.h>

#include "app/win32/accelerators.h"
#include "app/win32/error_guard.h"
#include "app/win32/toolbar.h"
#include "app/win32/wide_text.h"
#include "core/ids.h"
#include "core/name_and_version.h"
#include "core/win32/handles.h"
#include "draw/draw_maze.h"
#include "draw/win32/graphic_surface.h"
#include "maze/fit.h"
#include "maze/maze_state.h"
#include "settings/win32/reachable_frame.h"

namespace {

constexpr const wchar_t* WindowClass = L"TarnelMainWindow";
// The standard overlapped window (0xCF0000); its children are left out of its own painting, so
// resizing neither flickers nor paints the face colour over the maze first.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

bool HandlerAttached = false;

void FocusGraphicControl(HWND window) {
    if (HWND control = GetDlgItem(window, ID_GRAPHIC)) SetFocus(control);
}

// A move to a monitor of another resolution: the toolbar's images, separators and font, the
// graphic control's top edge and the minimum size follow it. The window takes the frame Windows
// suggests (only once shown: the stored frame is placed exactly), and the size notification that
// follows fits a maze of the new cells; a locked maze is drawn again in them.
void FollowResolution(HWND window, const RECT& suggested) {
    ScaleToolbar();
    if (HWND control = GetDlgItem(window, ID_GRAPHIC))
        SetWindowPos(control, nullptr, 0, ScaledPixels(ToolbarBand), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsWindowVisible(window))
        SetWindowPos(window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        KeepMinimumFrameSize();
    if (HandlerAttached && LockSize != 0) DRAWMAZE();
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandlerAttached) GuardedDLGPROC(window, int32_t(message), wParam, lParam);
    switch (message) {
        case WM_SIZE:
            if (ToolbarHandle) SendMessageW(ToolbarHandle, WM_SIZE, wParam, lParam);
            break;
        case WM_ACTIVATE:
            // The only tab-stop control holds the focus while the window is active.
            if (LOWORD(wParam) != WA_INACTIVE) {
                FocusGraphicControl(window);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            FocusGraphicControl(window);
            return 0;
        case WM_GETMINMAXINFO: {
            const SIZE minimum = MinimumFrameSize();
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimum.cx, minimum.cy};
            return 0;
        }
        case WM_DPICHANGED:
            // Both halves of wParam hold the new resolution; Windows gives the same for x and y.
            if (LOWORD(wParam)) WindowDpi = LOWORD(wParam);
            FollowResolution(window, *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            // Common controls learn of new system colours only from their parent.
            if (ToolbarHandle) SendMessageW(ToolbarHandle, message, wParam, lParam);
            FollowFaceColor();
            break;
        case WM_NCDESTROY:
            DestroyAttachedAccelerators(window);
            HandlerAttached = false;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
}

// The client area of 400 x 400 pixels at 96 dpi with this style's frame, at the resolution of
// the monitor the window was made on.
void SizeForFirstClient(HWND window) {
    const int client = ScaledToDpi(400, WindowDpi);
    RECT frame{0, 0, client, client};
    AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, 0, UINT(WindowDpi));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void StartMainWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance);
    const std::wstring caption = WideText((std::string(ProgramName) + ProgramVersion).c_str());
    MainWindow = CreateWindowExW(0, WindowClass, caption.c_str(), WindowStyle, 300, 300, 400, 400,
                                 nullptr, nullptr, instance, nullptr);
    if (MainWindow) {
        if (const UINT dpi = GetDpiForWindow(MainWindow)) WindowDpi = int32_t(dpi);
        SizeForFirstClient(MainWindow);
    }
    CREATETOOLBAR();
    // Its text is never drawn (the control paints its picture); screen readers say it.
    HWND control = CreateWindowExW(
        0, L"STATIC", L"Maze", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | SS_OWNERDRAW,
        0, ScaledPixels(ToolbarBand), 100, 100, MainWindow,
        reinterpret_cast<HMENU>(INT_PTR{ID_GRAPHIC}), instance, nullptr);
    if (control) MakeGraphicControl(control);
}

void AttachHandler() {
    HandlerAttached = true;
}
