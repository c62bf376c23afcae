// The main window's message handler: the one place where initialisation, size changes,
// destruction, commands and notifications are handled.
#pragma once

#include <windows.h>

#include <cstdint>

// Windows' headers already use the name DLGPROC for the type of such a handler, so the program's
// handler of that name lives in this namespace.
namespace tarnel {
// Handles one message for the main window and returns 0 for every message.
int32_t DLGPROC(HWND window, int32_t message, WPARAM wParam, LPARAM lParam);
}  // namespace tarnel
