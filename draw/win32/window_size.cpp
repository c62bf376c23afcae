// The main window's client size and its pixels, for the window fit.
#include <windows.h>

#include "core/win32/handles.h"
#include "draw/surface.h"
#include "maze/fit.h"

PixelSize MainWindowClientSize() {
    RECT client{};
    if (!MainWindow || !GetClientRect(MainWindow, &client)) return {0, 0};
    return {client.right, client.bottom};
}

// Every window of a per-monitor aware program is measured in device pixels: sizes scale with the
// resolution of the monitor the main window is on.
int32_t ScaledPixels(int32_t pixels) {
    return ScaledToDpi(pixels, WindowDpi);
}
