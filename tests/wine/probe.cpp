// A small Windows program the Wine suite runs beside tarnel.exe to learn what X does not show:
//   probe clipboard-owner      prints the class name of the clipboard's owner window, or "none"
//   probe shrink               gives Tarnel's main window its minimum track size (as a user
//                              dragging its border inwards would) and prints that outer size
//                              and the client size it then has: "W H CW CH"
//   probe frame                prints the main window's outer rectangle and its client area,
//                              both on the screen: "LEFT TOP RIGHT BOTTOM CL CT CR CB"
//   probe maze-name            prints the accessible name of the main window's graphic control,
//                              as a screen reader asks for it
//   probe screen-reader on|off says that a screen reader runs, as one does when it starts
//   probe name-changes MS      prints, for MS milliseconds, each name change Windows announces
//                              to screen readers: "CLASS CONTROL-ID OBJECT CHILD"
//   probe plain-window         shows a window of Tarnel's style that draws nothing, until it is
//                              closed: what Wine itself spends on a resize, for the benchmark
#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

int ClipboardOwner() {
    HWND owner = GetClipboardOwner();
    wchar_t name[256] = L"none";
    if (owner && !GetClassNameW(owner, name, 256)) lstrcpyW(name, L"unknown");
    std::wprintf(L"%ls\n", name);
    return 0;
}

int Shrink() {
    HWND window = FindWindowW(L"TarnelMainWindow", nullptr);
    if (!window) return 1;
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const POINT minimum = limits.ptMinTrackSize;
    if (!SetWindowPos(window, nullptr, 0, 0, minimum.x, minimum.y,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return 1;
    RECT client{};
    GetClientRect(window, &client);
    std::wprintf(L"%ld %ld %ld %ld\n", minimum.x, minimum.y, client.right, client.bottom);
    return 0;
}

int Failed(const wchar_t* why) {
    std::fwprintf(stderr, L"%ls\n", why);
    return 1;
}

int Frame() {
    HWND window = FindWindowW(L"TarnelMainWindow", nullptr);
    if (!window) return Failed(L"no main window");
    RECT outer{}, client{};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client))
        return Failed(L"no window rectangle");
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::wprintf(L"%ld %ld %ld %ld %ld %ld %ld %ld\n", outer.left, outer.top, outer.right,
                 outer.bottom, client.left, client.top, client.right, client.bottom);
    return 0;
}

int MazeName() {
    HWND window = FindWindowW(L"TarnelMainWindow", nullptr);
    HWND area = window ? GetDlgItem(window, 1) : nullptr;
    if (!area) return Failed(L"no graphic control");
    CoInitialize(nullptr);
    IAccessible* accessible = nullptr;
    // By its uuid: the IID_IAccessible of MinGW-w64's import libraries is not that interface's.
    if (FAILED(AccessibleObjectFromWindow(area, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))))
        return Failed(L"no accessible object");
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    accessible->Release();
    if (FAILED(result) || !name) return Failed(L"no accessible name");
    std::wprintf(L"%ls\n", name);
    SysFreeString(name);
    return 0;
}

VOID CALLBACK NameChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    std::wprintf(L"%ls %d %ld %ld\n", name, GetDlgCtrlID(window), object, child);
    std::fflush(stdout);
}

int NameChanges(int milliseconds) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                         NameChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) return Failed(L"no event hook");
    std::wprintf(L"listening\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    MSG message;
    while (GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

int ScreenReader(bool on) {
    return SystemParametersInfoW(SPI_SETSCREENREADER, on, nullptr,
                                 SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)
               ? 0
               : Failed(L"screen reader flag not set");
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int PlainWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TarnelProbePlainWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Tarnel plain window",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640, 480, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return Failed(L"no window");
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

}  // namespace

int main() {
    // In the program's own pixels: Wine 10 scales what a program unaware of the resolution sees
    // of other programs' windows (Wine 8 does not), and gives every monitor one resolution.
    SetProcessDPIAware();
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count == 2 && lstrcmpW(args[1], L"clipboard-owner") == 0) return ClipboardOwner();
    if (count == 2 && lstrcmpW(args[1], L"shrink") == 0) return Shrink();
    if (count == 2 && lstrcmpW(args[1], L"frame") == 0) return Frame();
    if (count == 2 && lstrcmpW(args[1], L"maze-name") == 0) return MazeName();
    if (count == 3 && lstrcmpW(args[1], L"screen-reader") == 0)
        return ScreenReader(lstrcmpW(args[2], L"on") == 0);
    if (count == 3 && lstrcmpW(args[1], L"name-changes") == 0) return NameChanges(_wtoi(args[2]));
    if (count == 2 && lstrcmpW(args[1], L"plain-window") == 0) return PlainWindow();
    std::fwprintf(
        stderr,
        L"usage: probe clipboard-owner | shrink | frame | maze-name | screen-reader on|off | "
        L"name-changes MS | plain-window\n");
    return 2;
}
