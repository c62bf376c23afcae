// The main window's client size, for the window fit.
#include <windows.h>

#include "core/win32/handles.h"
#include "draw/surface.h"

ClientSize MainWindowClientSize() {
    RECT client{};
    if (!MainWindow || !GetClientRect(MainWindow, &client)) return {0, 0};
    return {client.right, client.bottom};
}
