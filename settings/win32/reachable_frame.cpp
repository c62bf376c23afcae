#include "settings/win32/reachable_frame.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "core/win32/handles.h"
#include "maze/fit.h"

namespace {

PixelRect PixelRectOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        auto& list = *reinterpret_cast<std::vector<PixelRect>*>(areas);
        // The primary monitor's area first.
        const PixelRect area = PixelRectOf(info.rcWork);
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            list.insert(list.begin(), area);
        else
            list.push_back(area);
    }
    return TRUE;
}

}  // namespace

SIZE MinimumFrameSize() {
    SIZE toolbar{};
    if (ToolbarHandle)
        SendMessageW(ToolbarHandle, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&toolbar));
    RECT frame{0, 0, toolbar.cx, 0};
    if (MainWindow)
        AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongPtrW(MainWindow, GWL_STYLE)), FALSE,
                                 DWORD(GetWindowLongPtrW(MainWindow, GWL_EXSTYLE)),
                                 UINT(WindowDpi));
    return {std::max<LONG>(ScaledToDpi(MinFrameWidth, WindowDpi), frame.right - frame.left),
            ScaledToDpi(MinFrameHeight, WindowDpi)};
}

void KeepMinimumFrameSize() {
    RECT frame{};
    if (!MainWindow || !GetWindowRect(MainWindow, &frame)) return;
    const SIZE minimum = MinimumFrameSize();
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (width >= minimum.cx && height >= minimum.cy) return;
    // Each dimension grows on its own: a window wide enough but too low keeps its width.
    SetWindowPos(MainWindow, nullptr, 0, 0, std::max(width, minimum.cx),
                 std::max(height, minimum.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ReachableFrameOnMonitors(const StoredFrame& stored) {
    std::vector<PixelRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    const SIZE minimum = MinimumFrameSize();
    const PixelRect frame = ReachableFrame(stored, {minimum.cx, minimum.cy}, areas);
    return {frame.left, frame.top, frame.left + frame.width, frame.top + frame.height};
}
