#include "settings/win32/reachable_frame.h"

#include <commctrl.h>

#include <algorithm>

#include "core/win32/handles.h"

namespace {
// Far beyond any screen, yet safe from overflow in the rectangle's arithmetic.
constexpr int MaxFramePosition = 1 << 24;
}  // namespace

SIZE MinimumFrameSize() {
    SIZE toolbar{};
    if (ToolbarHandle)
        SendMessageW(ToolbarHandle, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&toolbar));
    RECT frame{0, 0, toolbar.cx, 0};
    if (MainWindow)
        AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(MainWindow, GWL_STYLE)), FALSE,
                           DWORD(GetWindowLongPtrW(MainWindow, GWL_EXSTYLE)));
    return {std::max<LONG>(MinFrameWidth, frame.right - frame.left), MinFrameHeight};
}

RECT ReachableFrame(const StoredFrame& stored) {
    const SIZE minimum = MinimumFrameSize();
    const int width = std::clamp<int>(stored.width, minimum.cx, MaxFrameExtent);
    const int height = std::clamp<int>(stored.height, minimum.cy, MaxFrameExtent);
    const int left = std::clamp(stored.left, -MaxFramePosition, MaxFramePosition);
    const int top = std::clamp(stored.top, -MaxFramePosition, MaxFramePosition);
    RECT frame{left, top, left + width, top + height};
    if (MonitorFromRect(&frame, MONITOR_DEFAULTTONULL)) return frame;
    MONITORINFO primary{};
    primary.cbSize = sizeof(primary);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
    const int x = primary.rcMonitor.left + DefaultFrame.left;
    const int y = primary.rcMonitor.top + DefaultFrame.top;
    return {x, y, x + width, y + height};
}
